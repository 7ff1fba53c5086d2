#pragma once

#include "engine/Vec.h"
#include "model/Kinds.h"

#include <string>
#include <string_view>

// What the board calls outside itself: the level screen, popups, sound,
// effects, daily missions, the tutorial. Each is a small interface whose
// default does nothing, so the board plays by the same rules whether or not the
// layers above are present. The layers above implement them.

namespace crumb {

class GameData;

// The moves, score and target display of the level screen.
class BoardHud {
public:
    virtual ~BoardHud() = default;
    virtual void DecreaseMoves(bool /*effect*/) {}
    virtual void Set5Moves() {}
    virtual void UpdateScoreAmount(int /*score*/) {}
    virtual void UpdateProgressBar(int /*score*/) {}
    virtual void UpdateTargetAmount(int /*target*/) {}
    // The end-of-level bonus: a star flies from the moves counter to `to` in
    // `seconds` along BonusStarArc (the screen knows where its counter is).
    virtual void FlyBonusStar(Vec3 /*to*/, float /*seconds*/) {}
    // Where the flying copies of slot 1..4 fly to, in world units.
    virtual Vec3 TargetIconPosition(int /*slot*/) const { return {}; }
    // One screen width in world units (twice the camera's orthographic size
    // times its aspect): how far the board slides out while a dead board is
    // recoloured. The default is the portrait window's.
    virtual float ScreenWorldWidth() const { return 2.0f * 5.0f * (405.0f / 720.0f); }
};

// Popups are opened by their resource name ("TargetPopup") and found again by
// that name followed by "(Clone)". A name that is not open is skipped.
class BoardPopups {
public:
    virtual ~BoardPopups() = default;
    virtual void Open(std::string_view /*popup*/) {}
    virtual void Close(std::string_view /*cloneName*/) {}
    virtual bool IsOpen(std::string_view /*cloneName*/) const { return false; }
};

// Sounds by the name of the sound player's operation ("SwapAudio") or clip
// ("collectTarget").
class BoardAudio {
public:
    virtual ~BoardAudio() = default;
    virtual void Play(std::string_view /*sound*/) {}
};

// Pooled effects and stripe animations shown at a world position.
class BoardEffects {
public:
    virtual ~BoardEffects() = default;
    virtual void Show(std::string_view /*path*/, Vec3 /*position*/) {}
    virtual void Stripe(std::string_view /*path*/, Vec3 /*position*/, float /*rotationDegrees*/) {}
};

// Daily mission progress (the missions themselves live above the board).
class BoardMissions {
public:
    virtual ~BoardMissions() = default;
    virtual void AddProgress(int /*type*/, int /*amount*/, bool /*save*/) {}
};

// The tutorial as the board sees it: whether a step is pending, which step,
// and the calls the board makes. The tutorial screens come later.
class Help {
public:
    virtual ~Help() = default;
    bool help = false;
    int step = 0;
    bool active = false;  // the tutorial's scene object is shown
    virtual void Show() {}
    virtual void Hide() {}
    virtual void HideOnSwapBack() {}
    // Moves the tutorial under the booster bar, as its child at `position`,
    // so it is drawn with the button it explains.
    virtual void AttachToBoosterBar(int /*position*/) {}
    // Shows the second step of a booster lesson: the step's picture made from
    // `prefab` and named `name` under the tutorial, then step 2.
    virtual void ShowSecondStep(std::string_view /*prefab*/, std::string_view /*name*/) { step = 2; }
};

// The booster bar as the level screen draws it: which buttons show, which
// react, the mark on the active one and the stock text of each.
class BoosterBarView {
public:
    virtual ~BoosterBarView() = default;
    virtual void ShowButton(BOOSTER_TYPE /*type*/, bool /*shown*/) {}
    virtual void ShowActiveMark(BOOSTER_TYPE /*type*/, bool /*shown*/) {}
    virtual void SetInteractable(BOOSTER_TYPE /*type*/, bool /*interactable*/) {}
    virtual void ShowAmount(BOOSTER_TYPE /*type*/, int /*amount*/) {}
};

// The score server as the board uses it: the result of a won level. The
// request is started and not awaited; the client handles its own failures.
class ScoreServer {
public:
    virtual ~ScoreServer() = default;
    virtual void PostScoreStar(const std::string& /*fbID*/, int /*level*/, int /*score*/, int /*star*/) {}
};

// The social login state: whether a player is logged in, and their id.
class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual bool IsLoggedIn() const { return false; }
    virtual std::string UserId() const { return {}; }
};

// The game-services leaderboard.
class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void ReportScore(const std::string& /*leaderboardId*/, long /*value*/) {}
};

class GameData;

struct BoardServices {
    BoardHud* hud = nullptr;
    BoardPopups* popups = nullptr;
    BoardAudio* audio = nullptr;
    BoardEffects* effects = nullptr;
    BoardMissions* missions = nullptr;
    Help* help = nullptr;
    // The player's progress; when null the game's store (GameData::instance)
    // is used, and without either a won level is not recorded.
    GameData* gameData = nullptr;
    ScoreServer* scoreServer = nullptr;
    SocialLogin* login = nullptr;
    // Null when the game services are not present: no leaderboard report.
    GameServices* gameServices = nullptr;
};

}  // namespace crumb
