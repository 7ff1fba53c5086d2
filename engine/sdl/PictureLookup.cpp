/*
 * Maps a picture's resource path to a file under the asset root, tells SVG from raster data, and
 * rounds drawn sizes to a small set of steps. The functions keep no state; the picture cache uses
 * them to choose a loader and build its keys.
 */
#include "engine/sdl/PictureLookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace crumb {
namespace {

// Joining an absolute path, or one with a drive name, would discard the asset root. Any ".." part
// is refused, even in "a/../b", while a name such as "a..b" passes.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    return std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
}

bool IsFile(const std::filesystem::path& file) {
    // The error code overload makes a filesystem error count as "no file" instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::optional<std::filesystem::path> FindPictureFile(const std::filesystem::path& assetRoot, std::string_view picture) {
    const std::filesystem::path relative{std::string(picture)};
    if (!StaysInside(relative)) return std::nullopt;
    const auto base = assetRoot / "Art" / relative;
    const auto extension = relative.extension();
    if (extension == ".svg" || extension == ".png") {
        if (IsFile(base)) return base;
        return std::nullopt;
    }
    for (const char* suffix : std::array{".svg", ".png"}) {
        auto candidate = base;
        // The suffix is appended, not substituted, so "button.v2" becomes "button.v2.svg".
        candidate += suffix;
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

bool IsSvgFile(const std::filesystem::path& file) { return file.extension() == ".svg"; }

bool LooksLikeSvg(std::string_view bytes) {
    // The tag may follow an XML declaration or comments, so a stretch of the start is searched;
    // shorter input is searched whole.
    const auto head = bytes.substr(0, 512);
    return head.find("<svg") != std::string_view::npos;
}

int PictureSizeBucket(float pixels) {
    constexpr float kSmallest = 8.0f;
    constexpr float kLargest = 2048.0f;
    if (!(pixels > kSmallest)) return static_cast<int>(kSmallest);  // also NaN
    // For 100 pixels, 4 * log2(12.5) is about 14.58 and rounds up to 15; 8 * 2^(15/4) is about
    // 107.6, giving 108. The small subtractions stop float noise from pushing an exact step, such
    // as 16, up to the next.
    const float quarters = std::ceil(4.0f * std::log2(pixels / kSmallest) - 1e-4f);
    const float bucket = std::ceil(kSmallest * std::exp2(quarters / 4.0f) - 1e-3f);
    // Clamping comes before the cast, so even an infinite size becomes 2048 instead of overflowing
    // the int.
    return static_cast<int>(std::min(bucket, kLargest));
}

}  // namespace crumb
