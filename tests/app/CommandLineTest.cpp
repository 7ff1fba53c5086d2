/*
 * Checks what ParseCommandLine makes of good, absent and bad arguments, where an empty error text
 * in the result means success.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    const auto a = ParseCommandLine({"--data-dir", "/tmp/d", "--seed", "42", "--level", "7", "--headless",
                                     "--frames", "120", "--log-level", "debug", "--scene", "Map"});
    const auto b = ParseCommandLine({"--data-dir=/tmp/d", "--seed=42", "--level=7", "--headless", "--frames=120",
                                     "--log-level=debug", "--scene=Map"});
    // One set of checks covers both results, so the spaced and the '=' spelling must give the same
    // values.
    for (const auto& c : {a, b}) {
        EXPECT_EQ(c.error, "");
        EXPECT_EQ(c.dataDir, "/tmp/d");
        EXPECT_EQ(c.seed, 42u);
        EXPECT_EQ(c.level, 7);
        EXPECT_TRUE(c.headless);
        EXPECT_EQ(c.frames, 120);
        EXPECT_EQ(c.logLevel, "debug");
        EXPECT_EQ(c.scene, "Map");
    }
}

TEST(CommandLine, DefaultsLeaveChoicesToThePlatform) {
    const auto c = ParseCommandLine({});
    EXPECT_EQ(c.error, "");
    // An option that was not given stays empty, so the caller can see that and choose for itself.
    EXPECT_FALSE(c.dataDir);
    EXPECT_FALSE(c.seed);
    EXPECT_FALSE(c.level);
    EXPECT_FALSE(c.headless);
    EXPECT_EQ(c.logLevel, "info");
}

// A missing value and an unusable one are told apart: a lone --seed needs a value, while
// '--data-dir=' gives an empty one, which is bad. The word after --seed is taken as its value even
// with a leading dash, so '-3' is a bad seed, not an unknown option.
TEST(CommandLine, BadInputIsNamedNotGuessed) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "bad value for --seed: '-3'"},
        {{"--seed", "12x"}, "bad value for --seed: '12x'"},
        {{"--level", "seven"}, "bad value for --level: 'seven'"},
        {{"--frames=-1"}, "bad value for --frames: '-1'"},
        {{"--log-level", "loud"}, "bad value for --log-level: 'loud'"},
        {{"--data-dir="}, "bad value for --data-dir: ''"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"level7"}, "unknown option 'level7'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args.front();
}

TEST(CommandLine, HelpAndVersionAreFlags) {
    EXPECT_TRUE(ParseCommandLine({"-h"}).help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
    EXPECT_TRUE(ParseCommandLine({"-V"}).version);
    EXPECT_TRUE(ParseCommandLine({"--version"}).version);
}

}  // namespace
}  // namespace crumb
