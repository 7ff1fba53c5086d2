#pragma once

#include "online/RequestQueue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

class MissionReports;
class LinkOpener;
class Settings;

// The more-games button's data: the maker's other apps from an XML feed, one
// of them chosen at random (not this game, when there is another), its icon
// and its store link.
//
// Each load replaces the lists with the feed's apps; a feed that cannot be
// read keeps the apps shown before, and a feed that lists no app leaves
// nothing to show. Icons come only from https (or this machine) and links
// open only when they are https.
class Moregame {
public:
    struct Config {
        std::string ANDROID_URL;  // the feed's address
        std::string IdGame;       // this game's application id
        std::chrono::milliseconds timeout{10'000};
    };
    // moreGames.feedUrl and moreGames.appId.
    static Config FromSettings(const Settings& settings);

    struct App {
        std::string link;
        std::string icon;
    };
    // The apps of a feed, in document order; nothing when the text is no
    // feed (not XML, or no /moregames/app). At most kMostApps.
    static constexpr std::size_t kMostApps = 100;
    static std::optional<std::vector<App>> ParseFeed(std::string_view text);
    // The index to show: uniform over the apps, drawn again while it names
    // this game, at most 21 draws in all. `draw(n)` gives 0..n-1.
    static std::size_t Pick(const std::vector<App>& apps, std::string_view idGame,
                            const std::function<std::size_t(std::size_t)>& draw);

    Moregame(HttpClient& http, Config config, LinkOpener* opener, MissionReports* missions);

    void Update() { requests_.Update(); }
    std::size_t InFlight() const { return requests_.InFlight(); }

    // Fetches the feed (the button shows, or a reload is asked for).
    void LoadXMLData();
    // The button's press: a step of the more-games mission, then the link.
    void onlcick();

    // What the button shows: nothing until a feed with an app was read.
    bool HasGame() const { return !linkMoreGame.empty(); }
    const std::string& IconTexture() const { return iconTexture_; }
    // Grows whenever the chosen app or its icon changes.
    std::uint64_t version() const { return version_; }

    std::vector<std::string> linkApp;
    std::vector<std::string> linkIcon;
    std::string linkMoreGame;
    std::string URL_MOREGAME;

private:
    void Choose();
    void LoadIcon(const std::string& url);

    Config config_;
    LinkOpener* opener_;
    MissionReports* missions_;
    RequestQueue requests_;
    std::string iconTexture_;
    std::uint64_t version_ = 0;
    std::uint64_t load_ = 0;  // answers of older loads are dropped
};

}  // namespace crumb
