#include "progress/GameData.h"

#include "model/Settings.h"
#include "tests/progress/ProgressTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace crumb {
namespace {

using testing::TempDir;

// What the child (child/SaveChild.cpp) reports on its descriptor 3.
struct Report {
    char kind;  // 'R' ready, 'S' save started, 'A' save acknowledged
    std::int32_t coin;
};

enum class Writer { Safe, InPlace };

struct Kill {
    bool midSave = false;  // the last report was a start without its end
    std::int32_t lastAcknowledged = 0;
    std::int32_t lastStarted = 0;
};

// A child saving in a loop, and the pipe it reports on.
class SavingChild {
public:
    SavingChild(const std::filesystem::path& dir, Writer writer, std::int32_t committed)
        : kill_{false, committed, committed} {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe failed";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        const std::string directory = dir.string();
        const char* mode = writer == Writer::Safe ? "safe" : "in-place";
        char* const argv[] = {const_cast<char*>(CRUMB_SAVE_CHILD), const_cast<char*>(directory.c_str()),
                              const_cast<char*>(mode), nullptr};
        if (::posix_spawn(&pid_, CRUMB_SAVE_CHILD, &actions, nullptr, argv, environ) != 0)
            ADD_FAILURE() << "cannot start " << CRUMB_SAVE_CHILD;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        reports_ = fds[0];
    }
    ~SavingChild() {
        if (pid_ > 0) Stop();
        ::close(reports_);
    }
    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;

    // Reads reports until `acknowledgements` saves are done after the start.
    void WaitFor(int acknowledgements) {
        Report report{};
        for (int seen = -1; seen < acknowledgements;) {  // the ready report brings it to 0
            if (::read(reports_, &report, sizeof report) != sizeof report) {
                ADD_FAILURE() << "the child stopped early";
                return;
            }
            Take(report);
            if (report.kind == 'R' || report.kind == 'A') ++seen;
        }
    }

    // Kills the child and collects the rest of what it reported.
    Kill Stop() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        Report report{};
        while (::read(reports_, &report, sizeof report) == sizeof report) Take(report);
        return kill_;
    }

private:
    void Take(const Report& report) {
        if (report.kind == 'S') kill_.lastStarted = report.coin;
        if (report.kind == 'A') kill_.lastAcknowledged = report.coin;
        kill_.midSave = report.kind == 'S';
    }

    pid_t pid_ = -1;
    int reports_ = -1;
    Kill kill_;
};

// What is wrong with the file after `kill`; empty when it is the old or the
// new state, read as it is. `committed` becomes the coin in the file.
std::string CheckAfter(const Kill& kill, const std::filesystem::path& dir, std::int32_t& committed) {
    const GameData probe(dir, Settings(), testing::CallsWithoutSync());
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
        for (int level = 1; level <= 40; ++level) data.SaveLevelStatistics(level, level * 1000, 3);
        committed = data.GetPlayerCoin();
    }

    // How long one of the child's saves takes, to spread the kills over it.
    std::chrono::microseconds MeasureSaveTime(Writer writer) {
        constexpr int kSaves = 50;
        SavingChild child(dir.Path(), writer, committed);
        child.WaitFor(0);
        const auto start = std::chrono::steady_clock::now();
        child.WaitFor(kSaves);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        child.Stop();
        committed = GameData(dir.Path(), Settings()).GetPlayerCoin();
        return std::chrono::duration_cast<std::chrono::microseconds>(elapsed / kSaves);
    }

    // Starts a child, lets it finish 0 or 1 saves, then kills it at a random
    // moment within about two saves' time.
    Kill StartAndKill(Writer writer, std::chrono::microseconds saveTime) {
        SavingChild child(dir.Path(), writer, committed);
        child.WaitFor(static_cast<int>(random() % 2));
        std::uniform_int_distribution<long> delay(0, 2 * saveTime.count());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        return child.Stop();
    }

    TempDir dir;
    testing::LogLines log;
    std::mt19937 random{20261223};
    std::int32_t committed = 0;
};

TEST_F(CrashTest, AKilledSaveLeavesTheOldOrTheNewStateNeverDamage) {
    constexpr int kKills = 1000;
    const auto saveTime = MeasureSaveTime(Writer::Safe);
    int midSave = 0;
    for (int i = 0; i < kKills; ++i) {
        const auto kill = StartAndKill(Writer::Safe, saveTime);
        midSave += kill.midSave;
        const auto problem = CheckAfter(kill, dir.Path(), committed);
        ASSERT_EQ(problem, "") << "after kill " << i << " (acknowledged " << kill.lastAcknowledged
                               << ", started " << kill.lastStarted << ")";
    }
    RecordProperty("kills_mid_save", midSave);
    RecordProperty("save_microseconds", static_cast<int>(saveTime.count()));
    // Most of the child's time is spent saving, so most kills must land in
    // one; far fewer would mean the test no longer reaches the moments that
    // matter.
    EXPECT_GE(midSave, kKills / 3) << "kills in the middle of a save";
    EXPECT_GT(committed, 1000) << "the children saved too little to test anything";
}

TEST_F(CrashTest, TheSameKillsDamageAFileWrittenInPlace) {
    constexpr int kMaxKills = 1000;
    const auto saveTime = MeasureSaveTime(Writer::InPlace);
    std::string problem;
    int kills = 0;
    while (problem.empty() && kills < kMaxKills) {
        const auto kill = StartAndKill(Writer::InPlace, saveTime);
        ++kills;
        problem = CheckAfter(kill, dir.Path(), committed);
    }
    EXPECT_NE(problem, "") << "no damage in " << kills << " kills: the crash test could not fail";
}

}  // namespace
}  // namespace crumb
