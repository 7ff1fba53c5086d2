#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the pipe cannot be opened, which matches none of the codes 0, 1 and 2 that the
    // tests expect.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the game binary through the shell with extra environment settings
// before it and arguments after it. Paths here never hold spaces or quotes.
Outcome RunGame(const std::string& environment, const std::string& arguments, const std::string& wrapper = "") {
    // The wrapper comes before env, so xvfb-run starts env and env starts the game with the
    // settings in place. The closing 2>&1 folds stderr into the one stream that popen can read.
    const std::string command = wrapper + " env SDL_AUDIODRIVER=dummy " + environment + " " + CRUMBELLIA_BINARY +
                                " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the stream, which ends the loop. Appending by length keeps a
    // short last block exact, as the buffer is not null-terminated.
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.output.append(buffer.data(), read);
    // pclose waits for the child and returns a wait status, not an exit code, so it has to be
    // unpacked. An end by signal has no exit code and becomes -1.
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A file that cannot be opened gives an empty string, so a search for text in it fails the test in
// the ordinary way.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder of this process's own: the game holds its data directory
        // for itself, and other checkouts on the machine run these tests too.
        scratch = fs::path(::testing::TempDir()) /
                  (std::string("crumbellia_") + test->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    // Logs and player files inside the scratch folder, never the user's.
    std::string Environment() const { return "XDG_STATE_HOME=" + (scratch / "state").string(); }
    std::string DataDir() const { return "--data-dir " + (scratch / "data").string(); }
    fs::path LogFile() const { return scratch / "state" / "crumbellia" / "crumbellia.log"; }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(scratch);
    }

    fs::path scratch;
};

TEST_F(BinaryTest, HelpVersionAndBadOptions) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* says;
    };
    // The shell splits the arguments into words, so "--frames lots" arrives as an option and its
    // value. Requests for information end with 0, and a command line the game rejects ends with 2.
    const Case cases[] = {
        {"--help", 0, "Usage: crumbellia [options]"},
        {"--version", 0, "crumbellia " CRUMB_VERSION},
        {"--no-such-option", 2, "unknown option '--no-such-option'"},
        {"--frames lots", 2, "bad value for --frames"},
        {"--headless --screenshot shot.png", 2, "--screenshot needs a window"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunGame(Environment(), c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.arguments << "\n" << outcome.output;
    }
}

TEST_F(BinaryTest, HeadlessRunsItsFramesAndLogsTheStartToTheLogFile) {
    const Outcome outcome = RunGame(Environment(), "--headless --frames 120 --seed 7 " + DataDir());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    // CRUMB_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    const std::string start = "Crumbellia " CRUMB_VERSION " started, data in " + (scratch / "data").string();
    EXPECT_NE(outcome.output.find(start), std::string::npos) << outcome.output;
    EXPECT_NE(ReadFile(LogFile()).find(start), std::string::npos) << "the same line lands in the log file";
    // SetUp creates only the scratch folder itself, so the game must have made "data".
    EXPECT_TRUE(fs::is_directory(scratch / "data"));
    EXPECT_NE(outcome.output.find("stopped after 120 frames"), std::string::npos) << outcome.output;
}

TEST_F(BinaryTest, AnUnusableDataDirectoryFailsClearly) {
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the game meets it.
    std::ofstream(scratch / "taken") << "a file, not a folder";
    const Outcome outcome = RunGame(Environment(), "--headless --frames 5 --data-dir " + (scratch / "taken").string());
    // 1 marks a failure while starting up, apart from the 2 of a bad command line.
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("Cannot create data directory"), std::string::npos) << outcome.output;
}

// Two games on one data directory wrote over each other's progress; the
// second one now stops and says why. The lock is held here as the first game
// would hold it.
TEST_F(BinaryTest, ASecondGameOnTheSameDataDirectoryStopsAndSaysSo) {
    fs::create_directories(scratch / "data");
    const int fd = ::open((scratch / "data" / "crumbellia.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const Outcome second = RunGame(Environment(), "--headless --frames 5 " + DataDir());
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("another Crumbellia is already running on " + (scratch / "data").string()),
              std::string::npos)
        << second.output;
    EXPECT_FALSE(fs::exists(scratch / "data" / "cookie.dat")) << "the second game touched the player's files";
    ::close(fd);
    const Outcome alone = RunGame(Environment(), "--headless --frames 5 " + DataDir());
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
}

// The real binary in a real X window: Xvfb with Mesa's OpenGL. Mesa's driver
// is unloaded at exit before the leak check runs, so its few leaks cannot be
// told apart by library; this child runs without the leak check (the game's
// own code is leak-checked by every other test).
TEST_F(BinaryTest, OpensARealWindowUnderXvfbAndSavesAScreenshot) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shot = scratch / "window.png";
    const Outcome outcome =
        RunGame(Environment() + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0",
                "--frames 90 " + DataDir() + " --screenshot " + shot.string(),
                "xvfb-run -a -s '-screen 0 720x1280x24 -nolisten tcp'");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("Window 405x720 (drawable 405x720), renderer "), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("stopped after 90 frames"), std::string::npos) << outcome.output;

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A PNG may load in another pixel layout. Converting to four bytes a pixel lets the loop below
    // read each pixel as one Uint32.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(picture->w, 405);
    EXPECT_EQ(picture->h, 720);
    std::set<Uint32> colours;
    for (int y = 0; y < picture->h; y += 3) {
        // The pitch is a row's length in bytes and may include padding, so the row is found by
        // byte offset before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
        // Every third pixel both ways gives 135 x 240 = 32,400 samples, plenty to tell a scene
        // from a blank window.
        for (int x = 0; x < picture->w; x += 3) colours.insert(row[x]);
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 50u) << "a drawn scene, not one flat colour";
}

}  // namespace
