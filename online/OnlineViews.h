#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vec.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace crumb {

class GameObject;
class Image;
class Moregame;
class OnlineServices;
class Scene;
class Text;

// The friends who play, each shown on the map beside the level they have got
// to, with their picture and first name. Rebuilt when the friends change.
class FriendMarkers : public Component {
public:
    static constexpr const char* kMarkerPrefix = "Friend";
    static constexpr std::size_t kMostMarkers = 30;

    FriendMarkers(OnlineServices& online, std::function<Vec2(int level)> positionOf);
    ~FriendMarkers() override;

    struct Marker {
        std::string id;
        std::string name;
        int level = 0;
    };
    const std::vector<Marker>& markers() const { return markers_; }

protected:
    void Start() override;

private:
    void Refresh();
    void Place(const std::map<std::string, int>& levels);

    OnlineServices& online_;
    std::function<Vec2(int)> positionOf_;
    std::vector<Marker> markers_;
    int listening_ = 0;
};

// The more-games button: shown once the feed offered another game, with that
// game's icon; a press opens its store page.
class UIMoreGames : public Component {
public:
    explicit UIMoreGames(Moregame& feed) : feed_(feed) {}
    ObjectHandle button;
    Handle<Image> icon;

protected:
    bool WantsUpdate() const override { return true; }
    void Start() override;
    void Update() override;

private:
    Moregame& feed_;
    std::uint64_t shown_ = ~std::uint64_t{0};
};

// A row of the level popup's friends' leaderboard.
struct FBTopPlayerUI {
    ObjectHandle root;
    Handle<Image> profileImage;
    Handle<Text> playerNameText;
    Handle<Text> scoreText;
    std::string fbId;
};

// The friends' leaderboard of the level start popup: the player and the two
// best friends on this level, or a login button with the coins the first
// login pays. Every answer carries the level it was asked for, so the panel
// never shows another level's scores.
class FBLeaderboardUI : public Component {
public:
    // The panel that exists; a second one made while it exists is not it.
    static Handle<FBLeaderboardUI> instance;

    FBLeaderboardUI(OnlineServices& online, int level);
    ~FBLeaderboardUI() override;

    ObjectHandle loginButton;
    ObjectHandle loadingText;
    Handle<Text> getCoinText;
    std::array<FBTopPlayerUI, 3> fbTopPlayerUI;

    void LoginFacebook();
    void ShowScore();
    void ShowLoginButton(bool shown);
    void ShowLoadingText(bool shown, const std::string& text = "Loading");
    int level() const { return level_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Fill(int level, std::uint64_t myScore, const std::vector<std::pair<std::uint64_t, std::uint64_t>>& friendScores);
    void UpdatePlayerUI(FBTopPlayerUI& row, const std::string& name, const std::string& score, const std::string& id);
    void UpdatePlayerImage(FBTopPlayerUI& row);

    OnlineServices& online_;
    int level_;
    int listening_ = 0;
    std::uint64_t asked_ = 0;  // answers of an older question are dropped
};

// Builds the leaderboard panel into the level popup's place for it.
void BuildFBLeaderboardPanel(Scene& scene, GameObject& place, OnlineServices& online, int level);
// Adds the friends' layer's markers and the more-games button to the map.
void AddFriendMarkers(GameObject& friendsLayer, OnlineServices& online, std::function<Vec2(int)> positionOf);
void AddMoreGamesButton(Scene& scene, GameObject& parent, Moregame& feed, Vec2 at);

// What the online features show now, for the automation file: the login,
// the friends' markers on the map and the rows of a leaderboard panel.
nlohmann::json OnlineState(const Scene& scene);

}  // namespace crumb
