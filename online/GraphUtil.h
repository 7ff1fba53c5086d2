#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace crumb {
class RequestQueue;
}

// Helpers for Graph requests and profile pictures. Ids and addresses come
// from outside, so a picture path is built only from a digit id, and a
// picture is fetched only from https (or from this machine, where the
// desktop stand-in runs) and only up to a size cap.
namespace crumb::graph_util {

bool IsDigitId(std::string_view id);

// "/" + id + "/picture", then "?g" and "&width=", "&height=", "&type=",
// "&redirect=false" for the parts given; empty when the id is not digits.
std::string GetPictureQuery(std::string_view facebookID, std::optional<int> width = {},
                            std::optional<int> height = {}, std::string_view type = {}, bool onlyURL = false);

// The text at "picture" -> "data" -> "url" of a Graph answer, or nothing.
std::optional<std::string> DeserializePictureURL(std::string_view result);

// https anywhere, or http to this machine (127.0.0.1, localhost, [::1]).
bool IsAllowedPictureUrl(std::string_view url);

constexpr std::size_t kLargestPicture = 1024 * 1024;

// Downloads a picture; `done` gets its bytes, or nothing when the address is
// not allowed, the download failed, or the picture is over the cap.
void LoadImgFromURL(RequestQueue& requests, const std::string& url,
                    std::function<void(std::optional<std::string>)> done);

}  // namespace crumb::graph_util
