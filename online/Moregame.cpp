/*
 * Reads a feed of apps, chooses one to show and fetches its icon. LoadXMLData starts a numbered
 * load whose answer fills linkApp and linkIcon, two lists that share their indexes; Choose then
 * picks an entry and LoadIcon stores its picture. Both answers compare their number with load_, so
 * a slow older load cannot overwrite a newer one. A press counts for the mission and opens the
 * chosen link.
 */
#include "online/Moregame.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/MissionKinds.h"
#include "model/Settings.h"
#include "online/GraphUtil.h"
#include "online/LinkOpener.h"
#include "online/Pictures.h"

#include <pugixml.hpp>

namespace crumb {
namespace {

constexpr std::size_t kLargestFeed = 256 * 1024;
constexpr int kMostPicks = 21;

}  // namespace

Moregame::Config Moregame::FromSettings(const Settings& settings) {
    Config config;
    config.ANDROID_URL = settings.GetString("moreGames", "feedUrl", "");
    config.IdGame = settings.GetString("moreGames", "appId", "");
    return config;
}

// The timeout is read from config_, not from the parameter, which has been moved from by then.
// This relies on config_ being declared before requests_.
Moregame::Moregame(HttpClient& http, Config config, LinkOpener* opener, MissionReports* missions)
    : config_(std::move(config)), opener_(opener), missions_(missions), requests_(http, config_.timeout) {}

std::optional<std::vector<Moregame::App>> Moregame::ParseFeed(std::string_view text) {
    if (text.size() > kLargestFeed) return std::nullopt;
    pugi::xml_document doc;
    // The default parse reads no document type, so no entity of the feed's
    // own is ever expanded.
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default)) return std::nullopt;
    const pugi::xml_node root = doc.child("moregames");
    // A missing root is a failure, but a root without apps gives an empty list, which Choose takes
    // as nothing to show.
    if (!root) return std::nullopt;
    std::vector<App> apps;
    for (const pugi::xml_node app : root.children("app")) {
        if (apps.size() == kMostApps) break;
        // An app without a link or icon is kept with an empty text in its place.
        apps.push_back({app.child("link").text().get(), app.child("icon").text().get()});
    }
    return apps;
}

std::size_t Moregame::Pick(const std::vector<App>& apps, std::string_view idGame,
                           const std::function<std::size_t(std::size_t)>& draw) {
    std::size_t index = 0;
    // The limit ends the loop when every link names this game; the last draw then stands. The list
    // must not be empty, which Choose makes sure of.
    for (int picks = 0; picks < kMostPicks; ++picks) {
        index = draw(apps.size());
        if (idGame.empty() || apps[index].link.find(idGame) == std::string::npos) break;
    }
    return index;
}

void Moregame::LoadXMLData() {
    URL_MOREGAME = config_.ANDROID_URL;
    Log().info("URL_MOREGAME:{}", URL_MOREGAME);
    if (URL_MOREGAME.empty()) {
        Log().info("don't load!");
        return;
    }
    const std::uint64_t load = ++load_;
    requests_.Get(URL_MOREGAME, [this, load](const std::string& error, const std::string& body) {
        // If load 2 starts while load 1 is pending, the answer to load 1 finds load_ at 2 and is
        // dropped. The failures below return before the lists are touched, so the earlier apps
        // stay.
        if (load != load_) return;
        if (!error.empty() || body.empty() || body == "Page not found") {
            Log().info("don't load!");
            return;
        }
        const auto apps = ParseFeed(body);
        if (!apps) {
            Log().info(" something else!");
            return;
        }
        // The feed replaces what an earlier load read.
        linkApp.clear();
        linkIcon.clear();
        for (const App& app : *apps) {
            linkApp.push_back(app.link);
            linkIcon.push_back(app.icon);
        }
        Choose();
    });
}

void Moregame::Choose() {
    ++version_;
    if (linkApp.empty()) {
        // An empty feed shows nothing.
        linkMoreGame.clear();
        iconTexture_.clear();
        return;
    }
    std::vector<App> apps;
    for (std::size_t i = 0; i < linkApp.size(); ++i) apps.push_back({linkApp[i], linkIcon[i]});
    const std::size_t index = Pick(apps, config_.IdGame, [](std::size_t n) {
        return static_cast<std::size_t>(CosmeticRandom().Range(0, static_cast<int>(n) - 1));
    });
    linkMoreGame = linkApp[index];
    // The old icon goes at once so that it is not shown with the new link. It stays empty if the
    // download fails; if it succeeds, version_ grows a second time.
    iconTexture_.clear();
    LoadIcon(linkIcon[index]);
}

void Moregame::LoadIcon(const std::string& url) {
    const std::uint64_t load = load_;
    graph_util::LoadImgFromURL(requests_, url, [this, load](std::optional<std::string> picture) {
        if (load != load_ || !picture) return;
        const std::string name = "Online/MoreGames/Icon" + std::to_string(load);
        if (pictures::Store(name, *picture)) {
            iconTexture_ = name;
            ++version_;
        }
    });
}

void Moregame::onlcick() {
    // Progress is added before the link is checked, so a press counts even when the link is
    // refused.
    if (missions_) missions_->AddProgress(MISSION_TYPE::MORE_GAME, 1);
    // This is stricter than the desktop opener's own check, which also takes http, because the
    // link comes from the feed.
    if (!IsHttpsLink(linkMoreGame)) {
        Log().warn("More games: the link is not https and is not opened: {}", linkMoreGame);
        return;
    }
    if (opener_) opener_->Open(linkMoreGame);
}

}  // namespace crumb
