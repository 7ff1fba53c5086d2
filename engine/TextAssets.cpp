/*
 * Maps resource paths to files under one asset root and reads them whole into memory. Each loader
 * asks its finder for the file, and both finders share one search that differs only in its list of
 * extensions. The root is a single process-wide path read at every search, so setting it affects
 * later lookups.
 */
#include "engine/TextAssets.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

namespace crumb {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = std::filesystem::path(CRUMB_SOURCE_DIR) / "assets";
    return root;
}

bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    // Whole components are compared, so "a/../b" is refused although it stays inside, while a file
    // named "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

}  // namespace

void SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }

const std::filesystem::path& AssetRoot() { return Root(); }

namespace {

template <std::size_t N>
std::optional<std::filesystem::path> FindWithExtension(std::string_view path,
                                                        const std::array<const char*, N>& extensions) {
    const std::filesystem::path relative{std::string(path)};
    if (!StaysInside(relative)) return std::nullopt;
    // With an error code, a failed file check counts as no match instead of throwing.
    std::error_code ec;
    // A path that already names its file ("Data/dailymission.csv") is taken as
    // it is, but only with one of the kind's own extensions.
    const auto given = relative.extension().string();
    for (const char* extension : extensions)
        if (given == extension && std::filesystem::is_regular_file(Root() / relative, ec)) return Root() / relative;
    for (const char* extension : extensions) {
        auto candidate = Root() / relative;
        // Appending keeps dots in the name: "v1.2" becomes "v1.2.json", where replacing the
        // extension would give "v1.json". The first extension that matches wins, so the array's
        // order is the priority.
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FindTextAsset(std::string_view path) {
    static constexpr std::array<const char*, 3> kExtensions{".json", ".csv", ".txt"};
    return FindWithExtension(path, kExtensions);
}

std::optional<std::filesystem::path> FindBinaryAsset(std::string_view path) {
    static constexpr std::array<const char*, 4> kExtensions{".bytes", ".png", ".jpg", ".svg"};
    return FindWithExtension(path, kExtensions);
}

std::optional<std::vector<std::uint8_t>> LoadBinaryAsset(std::string_view path) {
    const auto file = FindBinaryAsset(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> LoadTextAsset(std::string_view path) {
    const auto file = FindTextAsset(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on `text` only, so the result is an empty string rather than
    // nothing.
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace crumb
