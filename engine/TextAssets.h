#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// Text resources ("Levels/5", "Data/dailymission") live under the asset root
// as files with an extension the path leaves out: .json, .csv or .txt. A path
// may also carry one of those extensions itself ("Data/dailymission.csv").
void SetAssetRoot(std::filesystem::path root);
const std::filesystem::path& AssetRoot();

// The file a resource path names, or nothing when no such file exists.
// Paths that climb out of the asset root ("..", absolute) name nothing.
std::optional<std::filesystem::path> FindTextAsset(std::string_view path);

// The resource's text, or nothing when it is missing or unreadable.
std::optional<std::string> LoadTextAsset(std::string_view path);

// Binary resources (pictures kept as raw bytes) are files with one of the
// extensions .bytes, .png, .jpg or .svg, tried in that order.
std::optional<std::filesystem::path> FindBinaryAsset(std::string_view path);
std::optional<std::vector<std::uint8_t>> LoadBinaryAsset(std::string_view path);

}  // namespace crumb
