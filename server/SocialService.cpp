/*
 * Serves demo profiles over HTTP: a profile list, login and logout, the logged-in profile with its
 * friends, and pictures. FromFile or FromText builds the service from JSON and settles the friend
 * lists; Register then hooks the handlers to a server. Login hands out a random token, and the
 * /graph/me handlers turn it back into a profile through TokenOwner and Find. The token tables
 * change while requests run and are guarded by mutex_; the profiles are read without a lock, so
 * they must stay unchanged once requests are served.
 */
#include "server/SocialService.h"

#include "server/AvatarPicture.h"
#include "server/QueryString.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace crumb::server {
namespace {

using nlohmann::json;

// Zero is refused, and so are leading zeros, so two different texts cannot stand for the same id
// number.
bool IsId(const std::string& text) {
    const auto id = ParseCanonicalNumber(text, std::numeric_limits<std::uint64_t>::max());
    return id && *id > 0;
}

void SendJson(httplib::Response& res, const json& body) {
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), "application/json");
}

// The one value of a parameter; nothing when it is missing or given twice.
std::optional<std::string> Single(const httplib::Request& req, const char* key) {
    if (req.get_param_value_count(key) != 1) return std::nullopt;
    return req.get_param_value(key);
}

// A missing, repeated or malformed value, or one above 4096, gives the fallback instead of an
// error. The friend list's limit is read through this too.
int Side(const httplib::Request& req, const char* key, int fallback) {
    const auto text = Single(req, key);
    if (!text) return fallback;
    const auto n = ParseCanonicalNumber(*text, 4096);
    return n ? static_cast<int>(*n) : fallback;
}

}  // namespace

std::unique_ptr<SocialService> SocialService::FromFile(const std::string& path, std::string publicUrl,
                                                     std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto service = FromText(text.str(), std::move(publicUrl), error);
    if (!service) error = path + ": " + error;
    return service;
}

std::unique_ptr<SocialService> SocialService::FromText(const std::string& text, std::string publicUrl,
                                                     std::string& error) {
    const json doc = json::parse(text, nullptr, false, /*ignore_comments=*/true);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("profiles") || !doc["profiles"].is_array()) {
        error = "expected an object with a list \"profiles\"";
        return nullptr;
    }
    std::vector<Profile> profiles;
    for (const auto& p : doc["profiles"]) {
        Profile profile;
        if (!p.is_object() || !p.contains("id") || !p["id"].is_string() || !IsId(p["id"].get<std::string>())) {
            error = "every profile needs an \"id\" of decimal digits, as text";
            return nullptr;
        }
        profile.id = p["id"].get<std::string>();
        profile.firstName = p.value("first_name", "");
        profile.name = p.value("name", profile.firstName);
        if (p.contains("friends") && p["friends"].is_array())
            for (const auto& f : p["friends"])
                if (f.is_string()) profile.friends.push_back(f.get<std::string>());
        profiles.push_back(std::move(profile));
    }
    // Friendship goes both ways, and only between profiles that exist.
    std::set<std::pair<std::string, std::string>> pairs;
    const auto exists = [&](const std::string& id) {
        return std::any_of(profiles.begin(), profiles.end(), [&](const Profile& p) { return p.id == id; });
    };
    // Each pair is stored with the smaller text first, so the set holds a friendship once even if
    // both sides name it. If 7 lists 12, the pair is ("12", "7"), by text order, and the loop
    // below gives 12 to 7 and 7 to 12.
    for (const auto& p : profiles)
        for (const auto& f : p.friends)
            if (f != p.id && exists(f)) pairs.insert({std::min(p.id, f), std::max(p.id, f)});
    for (auto& p : profiles) {
        p.friends.clear();
        for (const auto& [a, b] : pairs) {
            if (a == p.id) p.friends.push_back(b);
            if (b == p.id) p.friends.push_back(a);
        }
    }
    return std::unique_ptr<SocialService>(new SocialService(std::move(profiles), std::move(publicUrl)));
}

const SocialService::Profile* SocialService::Find(const std::string& id) const {
    for (const auto& p : profiles_)
        if (p.id == id) return &p;
    return nullptr;
}

// Does not check the id; the login handler does that first. The result is empty when no random
// bytes could be had, which the handler answers with 503.
std::string SocialService::Login(const std::string& id) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        // Each byte gives two digits, high half first: 0xA7 becomes "a7", so 16 bytes make a token
        // of 32 characters.
        token.push_back(kHex[b >> 4]);
        token.push_back(kHex[b & 0xF]);
    }
    std::lock_guard lock(mutex_);
    // At the limit the oldest login gives way, and its token then gets 401 from /graph/me.
    if (tokenOrder_.size() >= kMostTokens) {
        tokens_.erase(tokenOrder_.front());
        tokenOrder_.pop_front();
    }
    tokens_[token] = id;
    tokenOrder_.push_back(token);
    return token;
}

std::optional<std::string> SocialService::TokenOwner(const std::string& token) {
    std::lock_guard lock(mutex_);
    const auto found = tokens_.find(token);
    if (found == tokens_.end()) return std::nullopt;
    return found->second;
}

void SocialService::Logout(const std::string& token) {
    std::lock_guard lock(mutex_);
    // The token stays in tokenOrder_ until it reaches the front; erasing it from tokens_ once more
    // then does nothing.
    tokens_.erase(token);
}

// The handlers hold a pointer to this service, which must therefore live as long as the server may
// call them. owner and describe are locals, gone when Register returns, so the handlers capture
// them by value.
void SocialService::Register(httplib::Server& server) {
    const auto describe = [this](const Profile& p) {
        return json{{"id", p.id},
                    {"first_name", p.firstName},
                    {"name", p.name},
                    {"picture",
                     {{"data",
                       {{"url", publicUrl_ + "/graph/" + p.id + "/picture?width=128&height=128"},
                        {"width", 128},
                        {"height", 128},
                        {"is_silhouette", false}}}}}};
    };
    const auto owner = [this](const httplib::Request& req) -> const Profile* {
        const auto token = Single(req, "access_token");
        if (!token) return nullptr;
        const auto id = TokenOwner(*token);
        return id ? Find(*id) : nullptr;
    };

    server.Get("/graph/profiles", [this](const httplib::Request&, httplib::Response& res) {
        json list = json::array();
        for (const auto& p : profiles_) list.push_back({{"id", p.id}, {"first_name", p.firstName}, {"name", p.name}});
        SendJson(res, {{"data", list}});
    });
    server.Get("/graph/login", [this](const httplib::Request& req, httplib::Response& res) {
        const auto id = Single(req, "id");
        if (!id || !Find(*id)) {
            res.status = 404;
            return;
        }
        const std::string token = Login(*id);
        if (token.empty()) {
            res.status = 503;
            return;
        }
        SendJson(res, {{"access_token", token}, {"user_id", *id}});
    });
    server.Get("/graph/logout", [this](const httplib::Request& req, httplib::Response& res) {
        // The answer is the same for an unknown or missing token, so logging out twice is no
        // error.
        if (const auto token = Single(req, "access_token")) Logout(*token);
        SendJson(res, {{"success", true}});
    });
    server.Get("/graph/me", [owner, describe](const httplib::Request& req, httplib::Response& res) {
        const Profile* me = owner(req);
        if (!me) {
            res.status = 401;
            return;
        }
        SendJson(res, describe(*me));
    });
    server.Get("/graph/me/friends", [this, owner, describe](const httplib::Request& req, httplib::Response& res) {
        const Profile* me = owner(req);
        if (!me) {
            res.status = 401;
            return;
        }
        // A limit of 0 becomes 1 and 500 becomes 100; 5000 is above what Side accepts and falls
        // back to 100.
        const int limit = std::clamp(Side(req, "limit", 100), 1, 100);
        // Started as an array so that a player without friends gets [] and not null.
        json list = json::array();
        for (const auto& id : me->friends) {
            if (static_cast<int>(list.size()) == limit) break;
            if (const Profile* f = Find(id)) list.push_back(describe(*f));
        }
        SendJson(res, {{"data", list}});
    });
    server.Get(R"(/graph/(\d{1,20})/picture)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        if (!Find(id)) {
            res.status = 404;
            return;
        }
        const int width = Side(req, "width", 50), height = Side(req, "height", 50);
        // Only the exact text "false" asks for JSON about the picture; a missing or repeated
        // parameter compares unequal and the picture itself is sent.
        if (Single(req, "redirect") == std::optional<std::string>("false")) {
            const std::string url = publicUrl_ + "/graph/" + id + "/picture?width=" +
                                    std::to_string(std::clamp(width, 16, 512)) +
                                    "&height=" + std::to_string(std::clamp(height, 16, 512));
            SendJson(res, {{"data", {{"url", url}, {"width", width}, {"height", height}}}});
            return;
        }
        res.set_header("Cache-Control", "public, max-age=86400");
        // The number is taken without a test because Find succeeded, and FromText lets in only ids
        // that IsId has parsed with the same limit.
        res.set_content(AvatarPng(*ParseCanonicalNumber(id, std::numeric_limits<std::uint64_t>::max()), width, height),
                        "image/png");
    });
}

}  // namespace crumb::server
