#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crumb {

// The outer layer of "cookie.dat": one text value as the binary serializer of
// the original game stored it. Byte for byte (integers little-endian):
//
//   00                serialization header record
//   01 00 00 00       root id 1
//   FF FF FF FF       header id -1
//   01 00 00 00       major version 1
//   00 00 00 00       minor version 0
//   06                object string record
//   01 00 00 00       object id 1
//   1..5 bytes        text length in UTF-8 bytes, 7 bits a byte, low bits first
//   ...               the text
//   0B                message end
//
// Reading accepts exactly this shape and nothing around it, so a damaged file
// is told apart from a good one. It depends on nothing but the standard
// library, which lets the fuzz target use it alone.
class SaveFileFormat {
public:
    // The longest text the length prefix can state.
    static constexpr std::size_t kMaxTextBytes = 0x7FFFFFFF;

    struct Unwrapped {
        std::optional<std::string> text;  // empty when the bytes are not a save file
        std::string error;                // why not, for the log
    };

    // The file's bytes for `text`; `text` must not exceed kMaxTextBytes.
    static std::string Wrap(std::string_view text);
    static Unwrapped Unwrap(std::string_view bytes);

    // The 7-bit length prefix on its own, exposed for tests.
    static void AppendLength(std::string& out, std::uint32_t length);
    // Reads a prefix at `pos` and moves `pos` past it; empty when the prefix is
    // cut short, longer than five bytes, or states more than kMaxTextBytes.
    static std::optional<std::uint32_t> ReadLength(std::string_view bytes, std::size_t& pos);
};

}  // namespace crumb
