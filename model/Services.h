#pragma once

// The game's services table: the long-lived services a scene may call, built
// once by the app (app/ServicesTable) and handed to every scene builder in
// place of globals. Each entry is a real service or a stand-in that logs what
// it was asked; none is null in the running game, but a test may leave out
// what it does not use.
//
// The table only names its services' classes: each is declared by the layer
// that owns it (given beside the field), and the code that calls one includes
// that header. A table of pointers needs no more, so this header includes
// nothing and every layer above can hold the table.

namespace crumb {

class BoardAudio;      // board/BoardServices.h: sounds by name
class BoardMissions;   // board/BoardServices.h: daily mission progress
class BoosterStocks;   // board/BoardServices.h: the player's boosters
class DailyMission;    // daily/DailyMission.h: the day's missions, their toasts and claims
class GameData;        // progress/GameData.h: coins, opened level, stocks, best results
class GameServices;    // board/BoardServices.h: the game-services leaderboard
class Help;            // board/BoardServices.h: the tutorial
class LevelResults;    // board/BoardServices.h: who hears of a finished level
class LifeService;     // progress/LifeService.h: the lives and their countdown
class OnlineServices;  // online/OnlineServices.h: the online features the screens show
class ScoreServer;     // board/BoardServices.h: the friends' score server
class SocialLogin;     // board/BoardServices.h: the social network's login
class UIAds;           // model/UIServices.h: interstitials and rewarded videos
class UIGameServices;  // model/UISocial.h: the game-services leaderboard screen
class UISocial;        // model/UISocial.h: the social login prompt and the score synchronisation
class UIShareDialog;   // model/UIServices.h: the share-link dialog

struct Services {
    GameData* progress = nullptr;
    LifeService* lives = nullptr;
    BoardAudio* audio = nullptr;
    UIAds* ads = nullptr;
    SocialLogin* login = nullptr;
    ScoreServer* scoreServer = nullptr;
    GameServices* gameServices = nullptr;
    // The board's reports of pieces, combinations and boosters reach the
    // day's missions through `missions`; the map shows and refreshes them.
    BoardMissions* missions = nullptr;
    DailyMission* dailyMissions = nullptr;
    Help* tutorial = nullptr;
    UIShareDialog* share = nullptr;
    // What the splash and the map's settings ask of the social network, and
    // the leaderboard screen; without them their buttons are not shown.
    UISocial* social = nullptr;
    UIGameServices* leaderboards = nullptr;
    // The friends on the map, the level popup's leaderboard, more games and
    // the rating prompt; null when the run is offline.
    OnlineServices* online = nullptr;
    // A finished level goes to the progress (saving, then posting to the
    // score server and the leaderboard) and to the missions.
    LevelResults* results = nullptr;
    BoosterStocks* stocks = nullptr;
};

}  // namespace crumb
