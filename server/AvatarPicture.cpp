/*
 * Paints a face pixel by pixel from a seed and packs it as a PNG by hand, with zlib used for the
 * compression and the checksums. The seed picks the colours and the smile, the loop fills rows of
 * raw RGB, and the helpers wrap the compressed rows into chunks. Nothing is kept between calls, so
 * equal arguments give an equal picture.
 */
#include "server/AvatarPicture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace crumb::server {
namespace {

struct Rgb {
    unsigned char r, g, b;
};

constexpr std::array<Rgb, 8> kBackgrounds{{{0x3b, 0x6e, 0xc4}, {0x2e, 0x9e, 0x6a}, {0xe0, 0x7b, 0x28},
                                           {0x8a, 0x4f, 0xc0}, {0xd0, 0x44, 0x4a}, {0xc9, 0xa2, 0x1f},
                                           {0x2a, 0x8f, 0x9c}, {0x6b, 0x6b, 0x7a}}};
constexpr std::array<Rgb, 4> kSkins{{{0xf6, 0xd7, 0xb0}, {0xe3, 0xb5, 0x8c}, {0xb9, 0x82, 0x5a}, {0x8a, 0x5a, 0x3c}}};
constexpr Rgb kDark{0x2b, 0x22, 0x1c};

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, but the checksum covers type and data, which is why the two
// are joined first.
void PutChunk(std::string& png, const char* type, const std::string& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    PutBigEndian(png, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string AvatarPng(std::uint64_t seed, int width, int height) {
    width = std::clamp(width, 16, 512);
    height = std::clamp(height, 16, 512);
    // Mix the seed so that neighbouring ids look different.
    std::uint64_t h = seed * 0x9E3779B97F4A7C15ULL;
    // The multiplication carries differences upwards; this folds high bits back down, where the
    // picks below read them.
    h ^= h >> 29;
    const Rgb back = kBackgrounds[h % kBackgrounds.size()];
    const Rgb skin = kSkins[(h >> 8) % kSkins.size()];
    // Eight steps from 0.35 to 0.65 of the face radius, taken from other bits than the two
    // colours.
    const double smile = 0.35 + 0.3 * static_cast<double>((h >> 16) % 8) / 7.0;

    const double side = std::min(width, height);
    const double cx = width / 2.0, cy = height / 2.0, face = side * 0.38;
    const double eyeDx = face * 0.38, eyeY = cy - face * 0.2, eyeR = face * 0.11;

    std::vector<unsigned char> raw;  // one filter byte (none) before each row of RGB
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            Rgb c = back;
            if (std::hypot(px - cx, py - cy) <= face) {
                c = skin;
                const bool eye = std::hypot(px - (cx - eyeDx), py - eyeY) <= eyeR ||
                                 std::hypot(px - (cx + eyeDx), py - eyeY) <= eyeR;
                // The mouth: a band of a circle's lower arc.
                const double mouth = std::hypot(px - cx, py - (cy - face * 0.05));
                // Of the ring with radius face * smile, the first test keeps just the part below
                // the face's middle.
                const bool lip = py > cy + face * 0.1 && std::abs(mouth - face * smile) <= face * 0.06;
                if (eye || lip) c = kDark;
            }
            raw.insert(raw.end(), {c.r, c.g, c.b});
        }
    }
    // compressBound gives room for the worst case; compress2 then overwrites packedSize with the
    // real length, and the resize cuts the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length is needed because the zero bytes would otherwise end the string early.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter method, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace crumb::server
