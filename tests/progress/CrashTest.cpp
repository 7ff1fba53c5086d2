#include "progress/GameData.h"

#include "model/Settings.h"
#include "progress/SaveFileFormat.h"
#include "tests/progress/ProgressTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace crumb {
namespace {

using testing::TempDir;

// The child's reports, one fixed-size record a write so that a pipe passes
// each whole or not at all.
struct Report {
    char kind;  // 'R' ready, 'S' save started, 'A' save acknowledged
    std::int32_t coin;
};

void Tell(int fd, char kind, std::int32_t coin) {
    const Report report{kind, coin};
    if (::write(fd, &report, sizeof report) != sizeof report) ::_exit(2);
}

enum class Writer { Safe, Naive };

// What a simple store would do: write the file in place, as the bytes come.
bool SaveInPlace(const std::filesystem::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += 64)
        if (::write(fd, bytes.data() + at, std::min<std::size_t>(64, bytes.size() - at)) < 0) return false;
    return ::close(fd) == 0;
}

// The child: loads the store, then saves one more coin at a time until it is
// killed, reporting each save before it starts and after it is done.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& dir, Writer writer, int out) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log().set_level(spdlog::level::off);
    const Settings settings;
    // A kill ends the process, not the kernel: what was written before it
    // reaches the file synced or not. Syncs guard against a power cut, which
    // this test cannot make, so the child skips them to save more often.
    GameData data(dir, settings, testing::CallsWithoutSync());
    SaveData values = data.Data();
    Tell(out, 'R', values.playerCoin);
    for (std::int32_t coin = values.playerCoin + 1;; ++coin) {
        Tell(out, 'S', coin);
        values.playerCoin = coin;
        const bool saved = writer == Writer::Safe
                               ? data.SavePlayerCoin(coin)
                               : SaveInPlace(dir / "cookie.dat", SaveFileFormat::Wrap(values.ToJsonText()));
        if (!saved) ::_exit(3);
        Tell(out, 'A', coin);
    }
}

struct Kill {
    bool midSave = false;       // the last report was a start without its end
    std::int32_t lastAcknowledged = 0;
    std::int32_t lastStarted = 0;
};

// Starts a child, lets it finish 0 or 1 saves, kills it at a random moment
// within about two saves' time, and collects what it reported.
Kill StartAndKill(const std::filesystem::path& dir, Writer writer, std::int32_t committed,
                  std::mt19937& random, std::chrono::microseconds saveTime) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        SaveUntilKilled(dir, writer, fds[1]);
    }
    ::close(fds[1]);

    Kill kill{false, committed, committed};
    const auto take = [&](const Report& report) {
        if (report.kind == 'S') kill.lastStarted = report.coin;
        if (report.kind == 'A') kill.lastAcknowledged = report.coin;
        kill.midSave = report.kind == 'S';
    };
    Report report{};
    const int acknowledgementsToWait = static_cast<int>(random() % 2);
    for (int seen = -1; seen < acknowledgementsToWait;) {  // the ready report counts as -1 -> 0
        if (::read(fds[0], &report, sizeof report) != sizeof report) break;
        take(report);
        if (report.kind == 'R' || report.kind == 'A') ++seen;
    }
    std::uniform_int_distribution<long> delay(0, 2 * saveTime.count());
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    while (::read(fds[0], &report, sizeof report) == sizeof report) take(report);
    ::close(fds[0]);
    return kill;
}

// What is wrong with the file after `kill`; empty when it is the old or the
// new state, read as it is.
std::string CheckAfter(const Kill& kill, const std::filesystem::path& dir, std::int32_t& committed) {
    const Settings settings;
    const GameData probe(dir, settings, testing::CallsWithoutSync());
    const auto coin = probe.GetPlayerCoin();
    committed = coin;
    if (probe.LoadNotice().kind != LoadNoticeKind::None) return "the file was damaged";
    if (coin < kill.lastAcknowledged) return "the file is older than the last acknowledged save";
    if (coin == kill.lastAcknowledged) return {};
    if (kill.midSave && coin == kill.lastStarted) return {};
    return "the file holds " + std::to_string(coin) + ", neither the old nor the new state";
}

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Enough levels that a save takes several writes.
        GameData data(dir.Path(), Settings(), testing::CallsWithoutSync());
        for (int level = 1; level <= 20; ++level) data.SaveLevelStatistics(level, level * 1000, 3);
        committed = data.GetPlayerCoin();
        saveTime = MeasureSaveTime();
    }

    std::chrono::microseconds MeasureSaveTime() {
        GameData data(dir.Path(), Settings(), testing::CallsWithoutSync());
        constexpr int kSaves = 20;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSaves; ++i) data.SavePlayerCoin(committed);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return std::chrono::duration_cast<std::chrono::microseconds>(elapsed / kSaves) +
               std::chrono::microseconds(20);
    }

    TempDir dir;
    testing::LogLines log;
    std::mt19937 random{20261223};
    std::int32_t committed = 0;
    std::chrono::microseconds saveTime{};
};

TEST_F(CrashTest, AKilledSaveLeavesTheOldOrTheNewStateNeverDamage) {
    constexpr int kKills = 1000;
    int midSave = 0;
    for (int i = 0; i < kKills; ++i) {
        const auto kill = StartAndKill(dir.Path(), Writer::Safe, committed, random, saveTime);
        midSave += kill.midSave;
        const auto problem = CheckAfter(kill, dir.Path(), committed);
        ASSERT_EQ(problem, "") << "after kill " << i << " (acknowledged " << kill.lastAcknowledged
                               << ", started " << kill.lastStarted << ")";
    }
    RecordProperty("kills_mid_save", midSave);
    // Most of the child's time is spent saving, so most kills must land in one;
    // far fewer would mean the test no longer reaches the dangerous moments.
    EXPECT_GE(midSave, kKills / 3) << "kills in the middle of a save";
    EXPECT_GT(committed, 1000) << "the children saved too little to test anything";
}

TEST_F(CrashTest, TheSameKillsDamageAFileWrittenInPlace) {
    constexpr int kMaxKills = 1000;
    std::string problem;
    int kills = 0;
    while (problem.empty() && kills < kMaxKills) {
        const auto kill = StartAndKill(dir.Path(), Writer::Naive, committed, random, saveTime);
        ++kills;
        problem = CheckAfter(kill, dir.Path(), committed);
    }
    EXPECT_NE(problem, "") << "no damage in " << kills << " kills: the crash test could not fail";
}

}  // namespace
}  // namespace crumb
