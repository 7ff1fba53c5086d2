/*
 * Wraps a text in the fixed binary frame of the save file and takes it out again. Wrap writes the
 * constant lead bytes, a length of variable size, the text and one end byte; Unwrap checks the
 * same pieces in the same order. Because the length must match the remaining bytes exactly, both a
 * shortened and an extended file are refused.
 */
#include "progress/SaveFileFormat.h"

#include <array>
#include <string>

namespace crumb {
namespace {

// Everything before the length prefix never changes.
constexpr std::array<unsigned char, 22> kLead = {
    0x00,                    // serialization header
    0x01, 0x00, 0x00, 0x00,  // root id 1
    0xFF, 0xFF, 0xFF, 0xFF,  // header id -1
    0x01, 0x00, 0x00, 0x00,  // major version 1
    0x00, 0x00, 0x00, 0x00,  // minor version 0
    0x06,                    // object string
    0x01, 0x00, 0x00, 0x00,  // object id 1
};
constexpr unsigned char kMessageEnd = 0x0B;
// Four groups of 7 bits would end at 268435455; the fifth covers the full 31-bit limit.
constexpr int kMaxLengthBytes = 5;

std::string_view LeadBytes() {
    return {reinterpret_cast<const char*>(kLead.data()), kLead.size()};
}

}  // namespace

void SaveFileFormat::AppendLength(std::string& out, std::uint32_t length) {
    // The high bit marks that another byte follows. For 300 the low 7 bits are 0x2C, stored as
    // 0xAC, and the remaining 2 is stored as 0x02.
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
}

std::optional<std::uint32_t> SaveFileFormat::ReadLength(std::string_view bytes, std::size_t& pos) {
    // The fifth byte is shifted by 28 and can reach bit 34, so 32 bits would lose its top before
    // the range check.
    std::uint64_t length = 0;
    for (int i = 0; i < kMaxLengthBytes; ++i) {
        if (pos >= bytes.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(bytes[pos++]);
        length |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            if (length > kMaxTextBytes) return std::nullopt;
            return static_cast<std::uint32_t>(length);
        }
    }
    return std::nullopt;
}

std::string SaveFileFormat::Wrap(std::string_view text) {
    std::string out;
    out.reserve(kLead.size() + kMaxLengthBytes + text.size() + 1);
    out.append(LeadBytes());
    AppendLength(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

SaveFileFormat::Unwrapped SaveFileFormat::Unwrap(std::string_view bytes) {
    const auto fail = [](std::string why) { return Unwrapped{std::nullopt, std::move(why)}; };
    if (bytes.size() < kLead.size()) return fail("too short for the header and string records");
    if (bytes.substr(0, kLead.size()) != LeadBytes())
        return fail("the header and string records are not the expected ones");
    std::size_t pos = kLead.size();
    const auto length = ReadLength(bytes, pos);
    if (!length) return fail("the text length is cut short or out of range");
    const std::size_t rest = bytes.size() - pos;
    // The extra 1 is the end byte behind the text.
    if (rest < std::size_t{*length} + 1) return fail("the text is cut short");
    if (rest > std::size_t{*length} + 1) return fail("bytes follow the message end");
    if (static_cast<unsigned char>(bytes.back()) != kMessageEnd)
        return fail("the message end record is missing");
    return Unwrapped{std::string(bytes.substr(pos, *length)), {}};
}

}  // namespace crumb
