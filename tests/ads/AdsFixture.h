#pragma once

#include "ads/AdServices.h"
#include "ads/HouseAdCard.h"
#include "ads/HouseAdNetwork.h"
#include "ads/IronsourceController.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "model/Settings.h"
#include "tests/support/LogLines.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace crumb::testing {

// What a caller of the gateway saw: how often each of its actions ran.
struct Outcome {
    int rewarded = 0;
    int closed = 0;
    std::function<void()> Rewarded() {
        return [this] { ++rewarded; };
    }
    std::function<void()> Closed() {
        return [this] { ++closed; };
    }
};

// A headless game with the house ads and the gateway, a canvas, touches
// through the router, and preferences kept in memory. Game time is the run
// time the interval rule reads; it starts at 0 with the gateway.
class AdsFixture : public ::testing::Test {
public:
    // Quick ads for tests: loads in 0.5 s, a 1 s interstitial countdown, a
    // 3 s video, finished ads closing themselves 1 s later.
    static constexpr const char* kQuickAds =
        R"({"houseAds": {"loadSeconds": 0.5, "interstitialSeconds": 1, "videoSeconds": 3, "endCardSeconds": 1},
            "ads": {"appKey": "0a1b2c3d", "rewardGraceSeconds": 2, "retryFirstSeconds": 2, "retryLongestSeconds": 20}})";

protected:
    LogLines log;
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, true};
    TouchRouter router{game};
    Preferences prefs;
    HouseAdNetwork* network = nullptr;
    IronsourceController* ads = nullptr;

    ~AdsFixture() override { game.scene().DestroyAll(); }

    void SetUp() override {
        game.SetDrawing(false);
        game.scene().SetName("Play");
        FindOrCreateCanvas(game.scene());
        router.Attach();
    }

    void Start(const std::string& settingsText = kQuickAds) {
        const AdServices services =
            StartHouseAds(game.scene(), Settings::FromText(settingsText, "test settings"), &prefs);
        network = services.network;
        ads = services.controller;
        ASSERT_NE(network, nullptr);
        ASSERT_NE(ads, nullptr);
    }

    // Runs until game time reaches `seconds` since the start.
    void RunUntilTime(double seconds) {
        const double left = seconds - game.time().time();
        if (left > 0) runner.RunFor(left);
    }
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 30.0) {
        return runner.RunUntil(condition, maxSeconds);
    }
    bool InterstitialReady() { return network->IsInterstitialReady(); }
    bool VideoReady() { return network->IsRewardedVideoAvailable(); }
    // Until no full-screen ad shows (the house ads close themselves).
    void RunUntilAdCloses() {
        ASSERT_TRUE(RunUntil([&] { return network->showing() == HouseAdNetwork::Showing::Nothing; }));
    }

    GameObject* Card() { return game.scene().Find(HouseAdCard::kObjectName); }
    GameObject* Banner() { return game.scene().Find(kHouseBannerName); }

    // A tap where the player sees `object` (the headless screen is the
    // canvas's reference size, so a canvas unit is a pixel).
    void Tap(const GameObject& object) {
        const Vec3 at = object.WorldPosition();
        const Vec2 screen{360.0f + at.x, 640.0f - at.y};
        const Tick now = game.time().tick();
        game.input().Queue(now, TouchPhase::Down, screen);
        game.input().Queue(now + 1, TouchPhase::Up, screen);
        runner.RunTicks(2);
        runner.RunFor(0.15);  // the button's press animation
    }
};

}  // namespace crumb::testing
