/*
 * Logs in at the profile service and sends Graph requests there, adding the access token while
 * there is one. LogIn uses the configured profile id or asks the service for its list and takes
 * the first; both ways end in LogInAs, the one place that sets the token and the user id. LogOut
 * clears both together.
 */
#include "online/LocalSocialSdk.h"

#include "engine/HttpClient.h"
#include "engine/JsonRead.h"
#include "online/GraphUtil.h"

#include <nlohmann/json.hpp>

namespace crumb {

using nlohmann::json;

// The handlers given to requests_ capture this object. As the last member, requests_ is destroyed
// before the strings those handlers use.
LocalSocialSdk::LocalSocialSdk(HttpClient& http, std::string serviceUrl, std::string profileId,
                               std::chrono::milliseconds timeout)
    : serviceUrl_(std::move(serviceUrl)), profileId_(std::move(profileId)), requests_(http, timeout) {}

void LocalSocialSdk::LogIn(std::function<void(const LoginResult&)> done) {
    if (!profileId_.empty()) {
        LogInAs(profileId_, std::move(done));
        return;
    }
    requests_.Get(serviceUrl_ + "/graph/profiles", [this, done = std::move(done)](const std::string& error,
                                                                                  const std::string& body) {
        std::string problem;
        // A failed request and an unreadable body both become a null value, so the object test
        // below catches either.
        const json list = error.empty() ? ReadJson(body, problem).value_or(json()) : json();
        // The order matters: indexing a const JSON object by a key it lacks is undefined, so each
        // lookup comes after the test that the key is there.
        if (!list.is_object() || !list.contains("data") || !list["data"].is_array() || list["data"].empty() ||
            !list["data"][0].contains("id") || !list["data"][0]["id"].is_string()) {
            if (done) done({false, false, error.empty() ? "the profile service lists no profile" : error, body});
            return;
        }
        LogInAs(list["data"][0]["id"].get<std::string>(), done);
    });
}

void LocalSocialSdk::LogInAs(const std::string& id, std::function<void(const LoginResult&)> done) {
    // The id goes into the address unescaped, so it must be digits. This also covers an id taken
    // from the service's own list.
    if (!graph_util::IsDigitId(id)) {
        if (done) done({false, false, "a profile id is decimal digits", {}});
        return;
    }
    requests_.Get(serviceUrl_ + "/graph/login?id=" + id, [this, done = std::move(done)](const std::string& error,
                                                                                      const std::string& body) {
        std::string problem;
        const json answer = error.empty() ? ReadJson(body, problem).value_or(json()) : json();
        const bool ok = answer.is_object() && answer.contains("access_token") && answer["access_token"].is_string() &&
                        answer.contains("user_id") && answer["user_id"].is_string() &&
                        graph_util::IsDigitId(answer["user_id"].get<std::string>());
        if (!ok) {
            if (done) done({false, false, error.empty() ? "the login answer is not understood" : error, body});
            return;
        }
        // Both values are set only after the whole answer has passed, so a refused login leaves an
        // earlier session as it was.
        token_ = answer["access_token"].get<std::string>();
        userId_ = answer["user_id"].get<std::string>();
        if (done) done({true, false, {}, body});
    });
}

void LocalSocialSdk::LogOut() {
    // The request is built before the token is cleared because it carries it. Its answer is not
    // used: the local session ends at once either way.
    if (!token_.empty()) requests_.Get(serviceUrl_ + "/graph/logout?access_token=" + HttpClient::Escape(token_), {});
    token_.clear();
    userId_.clear();
}

void LocalSocialSdk::Graph(const std::string& path, std::function<void(const GraphResult&)> done) {
    if (path.empty() || path.front() != '/') {
        if (done) done({"a Graph path starts with /", {}});
        return;
    }
    const char joint = path.find('?') == std::string::npos ? '?' : '&';
    // The inner parentheses make a string first; a char added directly to the literal would only
    // move a pointer. With token "abc", "/me" becomes "/graph/me?access_token=abc" and
    // "/me?fields=id" becomes "/graph/me?fields=id&access_token=abc".
    const std::string url = serviceUrl_ + "/graph" + path +
                            (token_.empty() ? std::string() : joint + ("access_token=" + HttpClient::Escape(token_)));
    requests_.Get(url, [done = std::move(done)](const std::string& error, const std::string& body) {
        if (done) done({error, body});
    });
}

}  // namespace crumb
