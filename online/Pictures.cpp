/*
 * Reads the pixel size out of a PNG or JPEG header without decoding, and uses it to decide whether
 * the bytes may become a game texture. Store asks HeaderSize first, which tries the PNG layout and
 * then the JPEG one, and only an accepted size leads to the texture store. The byte helpers do no
 * bounds checks, so each parser checks the length before it reads.
 */
#include "online/Pictures.h"

#include "engine/Log.h"
#include "engine/TextureStore.h"

#include <cstdint>
#include <vector>

namespace crumb::pictures {
namespace {

// Going through unsigned char keeps bytes above 0x7F positive where char is signed; otherwise 0xFF
// would never compare equal to a marker.
unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    return (Byte(bytes, at) << 24) | (Byte(bytes, at + 1) << 16) | (Byte(bytes, at + 2) << 8) | Byte(bytes, at + 3);
}

unsigned BigEndian16(std::string_view bytes, std::size_t at) { return (Byte(bytes, at) << 8) | Byte(bytes, at + 1); }

// The signature, then the IHDR chunk first: its length, name, width, height.
std::optional<Size> PngSize(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk name and 4 each of width and
    // height, so the reads at 16 and 20 stay inside.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    // Larger values would not fit the int fields of Size.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

// Walks the markers up to the first start of frame (SOF0..SOF15 but the
// DHT, JPG and DAC markers), which holds the height and then the width.
std::optional<Size> JpegSize(std::string_view bytes) {
    if (bytes.size() < 4 || Byte(bytes, 0) != 0xFF || Byte(bytes, 1) != 0xD8) return std::nullopt;
    std::size_t at = 2;
    // Four bytes cover the marker and its length field.
    while (at + 4 <= bytes.size()) {
        if (Byte(bytes, at) != 0xFF) return std::nullopt;
        const unsigned marker = Byte(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end, or scan data before any frame
        const unsigned length = BigEndian16(bytes, at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker and length come one byte of precision, two of height and two of
            // width: nine bytes from the marker, seven of them counted by the length.
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            const unsigned height = BigEndian16(bytes, at + 5), width = BigEndian16(bytes, at + 7);
            if (width == 0 || height == 0) return std::nullopt;
            return Size{static_cast<int>(width), static_cast<int>(height)};
        }
        // The marker's two bytes are not part of the length: a segment at 2 with length 16 leads
        // to 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> HeaderSize(std::string_view bytes) {
    if (auto png = PngSize(bytes)) return png;
    return JpegSize(bytes);
}

bool Store(const std::string& name, std::string_view bytes) {
    const auto size = HeaderSize(bytes);
    if (!size) {
        Log().error("Picture {} refused: not a PNG or JPEG file", name);
        return false;
    }
    if (size->width > kLargestSide || size->height > kLargestSide) {
        Log().error("Picture {} refused: {} x {} is larger than {} on a side", name, size->width, size->height,
                    kLargestSide);
        return false;
    }
    TextureStore& store = GameTextures();
    // Replace works on an entry that exists, so a new name is added first.
    if (!store.Find(name)) store.Add(name);
    return store.Replace(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// An entry may exist with no picture bytes, so finding the name is not enough.
bool Have(const std::string& name) {
    const Texture* texture = GameTextures().Find(name);
    return texture && !texture->encoded.empty();
}

}  // namespace crumb::pictures
