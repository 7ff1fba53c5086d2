/*
 * Feeds hostile and ordinary text to the JSON reader and checks both the outcome and the message
 * left in its error string. Deep, wide or long inputs are built by repeating small pieces, so the
 * limits on nesting, message length and preview length are each met from a known size. The later
 * tests cover the two helpers that turn a value or raw bytes into short, valid UTF-8.
 */
#include "engine/JsonRead.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace crumb {
namespace {

using ::testing::HasSubstr;
using nlohmann::json;

// Puts the same number of openers and closers around the inner text: "[", "1", "]" at depth 2
// gives "[[1]]". An empty closer gives text that is never closed.
std::string Nested(std::string_view open, std::string_view inner, std::string_view close, int depth) {
    std::string text;
    for (int k = 0; k < depth; ++k) text += open;
    text += inner;
    for (int k = 0; k < depth; ++k) text += close;
    return text;
}

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
}

TEST(ReadJson, RefusesNestingPastTheLimitWhileParsing) {
    struct Case {
        const char* what;
        std::string text;
        bool reads;
    };
    // The "{}" inside "objects one past" is a level of its own, so kJsonDepthLimit wrappers around
    // it already go one too deep.
    const Case cases[] = {
        {"arrays at the limit", Nested("[", "1", "]", kJsonDepthLimit), true},
        {"objects at the limit", Nested(R"({"k":)", "1", "}", kJsonDepthLimit), true},
        {"arrays one past", Nested("[", "1", "]", kJsonDepthLimit + 1), false},
        {"objects one past", Nested(R"({"k":)", "{}", "}", kJsonDepthLimit), false},
        {"a hundred thousand arrays", Nested("[", "", "]", 100000), false},
        {"deep and never closed", Nested("[", "", "", 200000), false},
        {"deep inside a wide object", R"({"a":1,"b":)" + Nested("[", "", "]", 100000) + "}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto value = ReadJson(c.text, error);
        EXPECT_EQ(value.has_value(), c.reads) << error;
        if (!c.reads) {
            EXPECT_THAT(error, HasSubstr("nest deeper than 64 levels"));
        } else if (value) {
            EXPECT_EQ(value->dump(), json::parse(c.text).dump());  // copies and writes back
        }
    }
}

TEST(ReadJson, EveryOtherFaultIsAShortUtf8Reason) {
    // The last case passes its length because a plain literal would end at the zero byte and leave
    // just "[1,".
    const std::string cases[] = {
        "{\"a\":\xFF}",                   // a byte no UTF-8 has, quoted by the library's message
        "\"\xE2\x82",                     // half of a character, cut short
        "[1e400]",                        // too large for a double
        "{\"a\":1",                       // cut short
        std::string(10000, 'x'),          // a long invalid literal
        std::string("[1,\0]", 5),
    };
    for (const auto& text : cases) {
        std::string error;
        EXPECT_FALSE(ReadJson(text, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(IsUtf8(error)) << error;
        // Keeps the 10000-character literal from being echoed whole in the reason.
        EXPECT_LE(error.size(), 160u);
        EXPECT_THAT(error, ::testing::Not(HasSubstr("json.exception")));
    }
}

TEST(ReadJson, CommentsOnlyWhenAsked) {
    std::string error;
    EXPECT_FALSE(ReadJson("// note\n{}", error));
    EXPECT_TRUE(ReadJson("// note\n{}", error, {.ignoreComments = true}));
}

TEST(JsonPreview, ShowsSmallValuesWholeAndCutsLargeOnesOnACharacter) {
    json large = json(std::vector<int>(200000, 1));
    // Sixty levels inside the outer array make 61, so the value is both very wide and deep.
    large.push_back(json::parse(Nested("[", "", "]", 60)));
    struct Case {
        json value;
        std::string shown;
    };
    // The cut results are exactly 40 bytes: one quote, 36 bytes of text and three dots. For the
    // two-byte character, 36 bytes are 18 whole characters.
    const Case cases[] = {
        {json::parse("[1, 2]"), "[1,2]"},
        {json::parse(R"({"a":"b"})"), R"({"a":"b"})"},
        {json("three"), "\"three\""},
        {json(20.5), "20.5"},
        {json(std::string(100, 'a')), "\"" + std::string(36, 'a') + "..."},
        // Two-byte characters: a cut falls between two of them, never inside one.
        {json(Repeated("\xC3\xA9", 30)), "\"" + Repeated("\xC3\xA9", 18) + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonPreview(c.value), c.shown);
    const std::string shown = JsonPreview(large);
    EXPECT_LE(shown.size(), 40u);
    EXPECT_TRUE(shown.ends_with("...")) << shown;
}

TEST(Utf8ForMessage, ReplacesWhatIsNotUtf8AndCutsOnACharacter) {
    EXPECT_EQ(Utf8ForMessage("ok \xFF end"), "ok \xEF\xBF\xBD end");
    // Each byte of the unfinished character gets its own three-byte replacement.
    EXPECT_EQ(Utf8ForMessage("half \xE2\x82"), "half \xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ForMessage("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
    // The input is 9 bytes against a limit of 8. The dots take 3, and of the 5 left one three-byte
    // character fits, giving 6 bytes.
    EXPECT_EQ(Utf8ForMessage("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 8), "\xE2\x82\xAC...");
    // Each stray byte would grow to three when replaced, so the limit has to hold for the output,
    // not for the input.
    EXPECT_TRUE(IsUtf8(Utf8ForMessage(std::string(1000, '\x80'), 100)));
    EXPECT_LE(Utf8ForMessage(std::string(1000, '\x80'), 100).size(), 100u);
}

}  // namespace
}  // namespace crumb
