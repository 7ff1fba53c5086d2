#include "progress/SaveFileFormat.h"

#include "tests/progress/ProgressTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace crumb {
namespace {

using testing::Hex;

// Header record, then the object string record up to its length prefix,
// written out by hand so the test does not share the writer's table.
const std::string kLead = Hex(
    "00 01000000 FFFFFFFF 01000000 00000000"
    "06 01000000");

TEST(SaveFileFormat, WrapsShortTextByteForByte) {
    EXPECT_EQ(SaveFileFormat::Wrap("{}"), kLead + Hex("02 7B 7D 0B"));
    EXPECT_EQ(SaveFileFormat::Wrap(""), kLead + Hex("00 0B"));
    // The length counts UTF-8 bytes, not characters: "é" is two.
    EXPECT_EQ(SaveFileFormat::Wrap("\xC3\xA9"), kLead + Hex("02 C3 A9 0B"));
}

TEST(SaveFileFormat, LengthPrefixTakesSevenBitsAByteLowFirst) {
    struct Case {
        std::size_t length;
        const char* prefix;
    };
    const Case cases[] = {
        {127, "7F"},          // the longest one-byte length
        {128, "80 01"},       // the shortest two-byte length
        {300, "AC 02"},       // 300 = 0b10_0101100
        {16383, "FF 7F"},     // the longest two-byte length
        {16384, "80 80 01"},  // the shortest three-byte length
        {70000, "F0 A2 04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const std::string bytes = SaveFileFormat::Wrap(text);
        EXPECT_EQ(bytes, kLead + Hex(c.prefix) + text + Hex("0B"));

        const auto unwrapped = SaveFileFormat::Unwrap(bytes);
        ASSERT_TRUE(unwrapped.text) << unwrapped.error;
        EXPECT_EQ(*unwrapped.text, text);
    }
}

TEST(SaveFileFormat, LengthPrefixAtItsLimits) {
    std::string out;
    SaveFileFormat::AppendLength(out, 0x7FFFFFFF);
    EXPECT_EQ(out, Hex("FF FF FF FF 07"));

    struct Case {
        const char* bytes;
        bool valid;
    };
    const Case cases[] = {
        {"FF FF FF FF 07", true},   // int32 max
        {"FF FF FF FF 08", false},  // 2^31: no longer a length
        {"FF FF FF FF 0F", false},
        {"80 80 80 80 80", false},  // a sixth byte would follow
        {"80 80", false},           // cut short
        {"", false},
        {"80 00", true},            // a padded zero is still zero, as the reader of old did
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string bytes = Hex(c.bytes);
        std::size_t pos = 0;
        EXPECT_EQ(SaveFileFormat::ReadLength(bytes, pos).has_value(), c.valid);
    }
}

TEST(SaveFileFormat, UnwrapRejectsEveryOtherShape) {
    const std::string good = SaveFileFormat::Wrap("{}");
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"header record only", good.substr(0, 17)},
        {"other record type first", Hex("01") + good.substr(1)},
        {"root id 2", Hex("00 02000000") + good.substr(5)},
        {"version 2.0", good.substr(0, 9) + Hex("02000000") + good.substr(13)},
        {"binary array instead of a string", good.substr(0, 17) + Hex("0F") + good.substr(18)},
        {"object id 2", good.substr(0, 18) + Hex("02000000") + good.substr(22)},
        {"length longer than the text", kLead + Hex("03 7B 7D 0B")},
        {"length shorter than the text", kLead + Hex("01 7B 7D 0B")},
        {"no message end", kLead + Hex("02 7B 7D")},
        {"other last record", kLead + Hex("02 7B 7D 0C")},
        {"bytes after the message end", good + Hex("00")},
        {"a second object string", kLead + Hex("02 7B 7D 06 01000000 00 0B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto unwrapped = SaveFileFormat::Unwrap(c.bytes);
        EXPECT_FALSE(unwrapped.text);
        EXPECT_FALSE(unwrapped.error.empty());
    }
}

TEST(SaveFileFormat, EveryCutAndEveryFlippedByteIsRejectedOrReadWhole) {
    const std::string text = R"({"player_coin":100,"facebook_id":"abc"})";
    const std::string good = SaveFileFormat::Wrap(text);
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(SaveFileFormat::Unwrap(good.substr(0, length)).text) << "cut at " << length;

    // A flip inside the text leaves a well-formed wrapper (the JSON layer
    // judges it); a flip anywhere else must be caught here.
    const std::size_t textStart = kLead.size() + 1;
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string bytes = good;
        bytes[i] = static_cast<char>(bytes[i] ^ 0xFF);
        const auto unwrapped = SaveFileFormat::Unwrap(bytes);
        const bool insideText = i >= textStart && i < textStart + text.size();
        EXPECT_EQ(unwrapped.text.has_value(), insideText) << "flipped byte " << i;
        if (unwrapped.text) {
            EXPECT_EQ(unwrapped.text->size(), text.size());
        }
    }
}

}  // namespace
}  // namespace crumb
