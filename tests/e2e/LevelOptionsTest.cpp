// A level asked for on the command line that the game cannot start is
// refused with a message that says why, and a non-zero exit.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the pipe cannot be opened or the shell does not exit normally, so it matches
    // none of the codes the tests expect.
    int exitCode = -1;
    std::string output;
};

// The pieces are joined into one shell command without quoting, so neither the scratch path nor
// the arguments may contain spaces. State and data both go under `scratch`, and `2>&1` lets a test
// find a message whichever stream it was printed to.
Outcome RunGame(const fs::path& scratch, const std::string& arguments) {
    const std::string command = "env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=" +
                                (scratch / "state").string() + " " + CRUMBELLIA_BINARY + " --headless --frames 30 --data-dir " +
                                (scratch / "data").string() + " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), read);
    // Called only after reading to end of file. It waits for the command and returns a wait
    // status, which has to be decoded before it can be compared with an exit code.
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Counts upward from 1.json and stops at the first gap: with 1, 2 and 4 present the result is 2.
int ShippedLevels() {
    int count = 0;
    while (fs::exists(fs::path(CRUMB_SOURCE_DIR) / "assets" / "Levels" / (std::to_string(count + 1) + ".json"))) ++count;
    return count;
}

class LevelOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests running at the same time apart; the removal
        // below clears what an earlier process with the same id may have left.
        scratch = fs::path(::testing::TempDir()) /
                  (std::string("crumbellia_options_") + test->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "data");
    }
    void TearDown() override {
        // After a failure the directory stays, so its files can be looked at.
        if (!HasFailure()) fs::remove_all(scratch);
    }
    fs::path scratch;
};

TEST_F(LevelOptionsTest, ALevelOutsideTheShippedOnesOrABrokenFileIsRefusedWithTheReason) {
    const std::string range = "the levels are 1 to " + std::to_string(ShippedLevels());
    // The JSON breaks off after a key. The temporary stream closes at the end of this statement,
    // so the file is complete on disk before the game reads it.
    std::ofstream(scratch / "broken.json") << R"({"width": 9, "height": )";
    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        {"--level 0", 2, "there is no level 0; " + range},
        {"--level " + std::to_string(ShippedLevels() + 1), 2, range},
        {"--level 999", 2, "there is no level 999; " + range},
        {"--level-file " + (scratch / "broken.json").string(), 1, "broken.json does not load"},
        {"--level-file " + (scratch / "missing.json").string(), 1, "Cannot read the level file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunGame(scratch, c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
    }
    // A level within the range exits with 0 under the same setup, so the refusals above come from
    // their arguments.
    EXPECT_EQ(RunGame(scratch, "--level 2").exitCode, 0);
}

// With no life left a shipped level does not start from the command line
// either; the message says when the next life comes, as the life bar does.
TEST_F(LevelOptionsTest, NoLifeLeftRefusesTheLevelAndSaysWhenTheNextComes) {
    char now[32];
    const std::time_t t = std::time(nullptr);
    std::strftime(now, sizeof now, "%m/%d/%Y %H:%M:%S", std::localtime(&t));
    // No lives, and 1200 seconds (20:00) on the timer as of now. The time the game takes to start
    // brings that just under 20 minutes, hence "19:" below with the seconds left open.
    std::ofstream(scratch / "data" / "prefs.json") << R"({"format": 1, "values": {
        "string_life": {"type": "int", "value": 0},
        "string_timer": {"type": "float", "value": "1200"},
        "string_exit_date_time": {"type": "string", "value": ")" << now << R"("}}})";
    const Outcome outcome = RunGame(scratch, "--level 1");
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("level 1 not started: no lives left: the next life comes in 19:"), std::string::npos)
        << outcome.output;
}

}  // namespace
