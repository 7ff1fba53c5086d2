/*
 * Builds the picture path of a Graph request, reads the picture address out of the answer and
 * downloads a picture through a RequestQueue. The checks on ids and addresses keep no state, and
 * the download applies the address check itself before it queues anything. A refused address is
 * reported to the callback at once, while a permitted one is reported from the request's answer.
 */
#include "online/GraphUtil.h"

#include "engine/Log.h"
#include "online/RequestQueue.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace crumb::graph_util {

bool IsDigitId(std::string_view id) {
    // The empty test is needed because all_of is true for an empty range.
    return !id.empty() && id.size() <= 20 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string GetPictureQuery(std::string_view facebookID, std::optional<int> width, std::optional<int> height,
                            std::string_view type, bool onlyURL) {
    if (!IsDigitId(facebookID)) return {};
    std::string query = "/" + std::string(facebookID) + "/picture";
    // Each part brings its own "&", so the query opens with a bare "?g". Id 42 with width 100 and
    // onlyURL gives "/42/picture?g&width=100&redirect=false"; without parts it stays
    // "/42/picture".
    std::string parts;
    if (width) parts += "&width=" + std::to_string(*width);
    if (height) parts += "&height=" + std::to_string(*height);
    // A type with anything but lower-case letters is left out silently, so it cannot add
    // parameters of its own.
    if (!type.empty() && std::all_of(type.begin(), type.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        parts += "&type=" + std::string(type);
    if (onlyURL) parts += "&redirect=false";
    return parts.empty() ? query : query + "?g" + parts;
}

std::optional<std::string> DeserializePictureURL(std::string_view result) {
    // With exceptions turned off, text that is not JSON gives a discarded value, which fails the
    // object test below.
    const auto json = nlohmann::json::parse(result, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto picture = json.find("picture");
    if (picture == json.end() || !picture->is_object()) return std::nullopt;
    const auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return std::nullopt;
    const auto url = data->find("url");
    if (url == data->end() || !url->is_string()) return std::nullopt;
    return url->get<std::string>();
}

bool IsAllowedPictureUrl(std::string_view url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    for (std::string_view local : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                                   "http://[::1]:", "http://[::1]/"})
        if (url.rfind(local, 0) == 0) return true;
    return false;
}

void LoadImgFromURL(RequestQueue& requests, const std::string& url,
                    std::function<void(std::optional<std::string>)> done) {
    if (!IsAllowedPictureUrl(url)) {
        Log().error("Picture address refused (https only): {}", url);
        if (done) done(std::nullopt);
        return;
    }
    requests.Get(url, [done = std::move(done)](const std::string& error, const std::string& body) {
        if (!error.empty()) Log().error("{}", error);
        else if (body.size() > kLargestPicture) Log().error("Picture of {} bytes refused: over the cap", body.size());
        // An empty body without an error also counts as no picture, though nothing is logged for
        // it.
        const bool ok = error.empty() && body.size() <= kLargestPicture && !body.empty();
        if (done) done(ok ? std::optional<std::string>(body) : std::nullopt);
    });
}

}  // namespace crumb::graph_util
