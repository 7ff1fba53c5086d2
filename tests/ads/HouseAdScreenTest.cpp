/*
 * Tests the house ads as a player meets them: taps land on a headless screen, and the card's texts
 * are read while the runner moves game time on. The card tests wait for an ad to load, show it
 * through the gateway and count the rewarded and closed actions in an Outcome. A video that pays
 * runs the rewarded action, one closed early the closed action. The last fixture adds a board and
 * the lose popup, so that a button of the game starts the video.
 */
#include "ads/AdConsent.h"
#include "board/Board.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "model/Configure.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"
#include "screen/UIBoard.h"
#include "screen/UIHud.h"
#include "screen/UILayouts.h"
#include "screen/UILosePopup.h"
#include "model/Services.h"
#include "tests/ads/AdsFixture.h"
#include "tests/board/BoardTesting.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>

namespace crumb::testing {
namespace {

// The house ads on screen: what the player sees and touches.
class HouseAdScreen : public AdsFixture {
protected:
    // The base goes first, since it makes the canvas. "Map" is a bare scene with a canvas to
    // change to, and the popup is a plain frame.
    void SetUp() override {
        AdsFixture::SetUp();
        game.scenes().Register("Map", [](Scene& scene) { FindOrCreateCanvas(scene); });
        game.resources().Register("Test/ShopPopup", {[](Scene& scene, ObjectHandle parent) -> ObjectHandle {
                                                         GameObject* root = scene.CreateObject("ShopPopup", parent.Get());
                                                         root->AddComponent<Popup>();
                                                         AddImage(scene, *root, "Frame", "UI/Popup/frame", {640, 800}, {});
                                                         return root;
                                                     },
                                                     {}});
    }

    void StartWith(const nlohmann::json& houseAds) {
        nlohmann::json settings = nlohmann::json::parse(kQuickAds);
        // Replaces only the keys given: {"endCardSeconds": 30} keeps the 3 s video and the 0.5 s
        // load.
        settings["houseAds"].merge_patch(houseAds);
        Start(settings.dump());
    }

    GameObject& Canvas() { return FindOrCreateCanvas(game.scene()); }
    // In front means last among the canvas's children.
    bool InFront(const GameObject* object) { return object && Canvas().children().back() == object; }
    GameObject* CloseButton() { return Card() ? Card()->FindChild(HouseAdCard::kCloseName) : nullptr; }
    // Needs a card on screen; call it only after one was shown.
    std::string Countdown() { return Card()->FindChild("Countdown")->GetComponent<Text>()->text; }
};

TEST_F(HouseAdScreen, AVideoCardStaysInFrontTakesEveryTouchAndClosedEarlyPaysNothing) {
    int pressedBehind = 0;
    Image& behind = AddImage(game.scene(), Canvas(), "Behind", "UI/Buttons/wide_green", {300, 300}, {0, 0});
    behind.gameObject().AddComponent<AnimatedButton>()->AddListener([&] { ++pressedBehind; });
    Start();
    ASSERT_TRUE(RunUntil([&] { return VideoReady(); }));
    Outcome outcome;
    ASSERT_TRUE(ads->ShowRewardBasedVideo(outcome.Rewarded(), outcome.Closed()));
    EXPECT_TRUE(InFront(Card()));
    EXPECT_EQ(Countdown(), "Reward in 3 s");

    // A popup opened meanwhile goes behind the ad.
    ASSERT_TRUE(OpenPopup(game.scene(), "Test/ShopPopup"));
    // The popup is last until the next frame, when the card moves back to the end.
    EXPECT_FALSE(InFront(Card()));
    runner.Step();
    EXPECT_TRUE(InFront(Card()));

    Tap(behind.gameObject());
    EXPECT_EQ(pressedBehind, 0);
    runner.RunFor(1.0);
    // The step, the tap and this second took a little over 1.15 s of the 3 s. Just under 1.85 s
    // are left, shown rounded up as 2.
    EXPECT_EQ(Countdown(), "Reward in 2 s");

    // The player closes the video before its end.
    ASSERT_NE(CloseButton(), nullptr);
    Tap(*CloseButton());
    EXPECT_EQ(Card(), nullptr);
    // Outlasts both the rest of the video and the 2 s of rewardGraceSeconds, so a late payment
    // would show.
    runner.RunFor(5.0);
    EXPECT_EQ(outcome.rewarded, 0);
    EXPECT_EQ(outcome.closed, 1);
    EXPECT_EQ(pressedBehind, 0);
}

TEST_F(HouseAdScreen, AWatchedVideoPaysWhenThePlayerClosesItsEndCard) {
    // With 30 s the end card cannot close itself during the test, so the tap is what closes it.
    StartWith({{"endCardSeconds", 30}});
    ASSERT_TRUE(RunUntil([&] { return VideoReady(); }));
    Outcome outcome;
    ASSERT_TRUE(ads->ShowRewardBasedVideo(outcome.Rewarded(), outcome.Closed()));
    runner.RunFor(3.5);
    EXPECT_EQ(Countdown(), "Reward earned! Tap X to go on");
    EXPECT_FLOAT_EQ(Card()->FindChild("ProgressFill")->GetComponent<Image>()->fillAmount(), 1.0f);
    // The end of the video does not pay yet; closing the end card does.
    EXPECT_EQ(outcome.rewarded, 0);
    Tap(*CloseButton());
    EXPECT_EQ(outcome.rewarded, 1);
    EXPECT_EQ(outcome.closed, 0);
}

TEST_F(HouseAdScreen, AnInterstitialCanBeClosedOnlyAfterItsCountdown) {
    StartWith({{"endCardSeconds", 30}});
    prefs.SetInt(pref::OpenAdsOnAwake, 1);
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }));
    Outcome outcome;
    ASSERT_TRUE(ads->ShowInterstitial(outcome.Closed()));
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Countdown(), "You can close this ad in 1");
    // The button exists from the start but is inactive, so its place can be tapped before it
    // shows.
    GameObject* close = Card()->FindChild(HouseAdCard::kCloseName);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());
    Tap(*close);  // where the button will be: nothing there yet but the ad
    EXPECT_NE(Card(), nullptr);

    runner.RunFor(1.0);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_EQ(Countdown(), "Tap X to go back to the game");
    // The end of the countdown only allows closing; the action waits for the tap.
    EXPECT_EQ(outcome.closed, 0);
    Tap(*close);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(outcome.closed, 1);
}

TEST_F(HouseAdScreen, AnAdOutlivesASceneChangeAndKeepsItsCountdown) {
    StartWith({{"interstitialSeconds", 5}});
    prefs.SetInt(pref::OpenAdsOnAwake, 1);
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }));
    Outcome outcome;
    ASSERT_TRUE(ads->ShowInterstitial(outcome.Closed()));
    runner.RunFor(2.0);
    // Kept only to compare addresses; the old canvas is destroyed by the change.
    const GameObject* before = &Canvas();
    game.scenes().LoadScene("Map");
    // The change takes the card with the old canvas at the end of a frame;
    // the next frame builds it again on the new one.
    runner.Step();
    runner.Step();
    ASSERT_NE(Card(), nullptr);
    EXPECT_NE(&Canvas(), before);
    EXPECT_TRUE(InFront(Card()));
    // Of 5 s, 2 s and two frames have passed, so just under 3 s are left, rounded up to 3. A
    // countdown begun anew would say 5.
    EXPECT_EQ(Countdown(), "You can close this ad in 3");
    RunUntilAdCloses();
    EXPECT_EQ(outcome.closed, 1);
}

TEST_F(HouseAdScreen, TheBannerLinesTheBottomEdgeOfAnyScreenAndComesBackAfterASceneChangeUntilHidden) {
    prefs.SetInt(AdConsent::kPreferenceKey, 0);  // answered: no prompt on the map
    for (const ScreenSize screen : {ScreenSize{720, 1280}, ScreenSize{720, 1600}, ScreenSize{1080, 1440}}) {
        SCOPED_TRACE(screen.height);
        backend.SetScreen(screen);
        Start();
        // Fetched at start, shown only once a screen asks for it (the first
        // screen carries none; the map asks).
        runner.RunFor(2.0);
        EXPECT_EQ(Banner(), nullptr);
        ads->LoadBanner();
        ASSERT_TRUE(RunUntil([&] { return Banner() != nullptr; }));
        // The strip's lower edge, in pixels, is the screen's.
        const float scale = std::sqrt(static_cast<float>(screen.width) / kCanvasReference.x *
                                      static_cast<float>(screen.height) / kCanvasReference.y);
        const float lowerEdge = Banner()->WorldPosition().y - 56.0f;
        EXPECT_NEAR(static_cast<float>(screen.height) / 2.0f - lowerEdge * scale, static_cast<float>(screen.height), 1.0f);

        const ObjectHandle before = Banner();
        game.scenes().LoadScene("Map");
        // The old banner may still be found until the scene has changed, so the wait asks for a
        // different object.
        ASSERT_TRUE(RunUntil([&] { return Banner() != nullptr && Banner() != before.Get(); }));
        EXPECT_EQ(Banner()->parent(), &Canvas());
        ads->HideBanner();
        // Hiding must hold across a scene change, which brought the banner back before.
        game.scenes().LoadScene("Map");
        runner.RunFor(1.0);
        EXPECT_EQ(Banner(), nullptr);
        // The next round calls Start again, so this round's gateway and network must be gone
        // first.
        Destroy(&ads->gameObject());
        Destroy(&network->gameObject());
        game.scene().FlushDestroyed();
    }
}

TEST_F(HouseAdScreen, TheBackgroundHoldsTheVideo) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return VideoReady(); }));
    Outcome outcome;
    ASSERT_TRUE(ads->ShowRewardBasedVideo(outcome.Rewarded(), outcome.Closed()));
    runner.RunFor(1.0);
    ads->OnApplicationPause(true);
    runner.RunFor(0.2);  // the tenth under way
    const float left = network->secondsLeft();
    // Longer than the whole 3 s video, so a countdown that ran on in the background would have
    // ended.
    runner.RunFor(10.0);
    EXPECT_FLOAT_EQ(network->secondsLeft(), left);
    EXPECT_EQ(outcome.rewarded, 0);
    ads->OnApplicationPause(false);
    RunUntilAdCloses();
    EXPECT_EQ(outcome.rewarded, 1);
}

// The lose popup's five moves for a video, pressed where the player sees it.
class LosePopupVideo : public HouseAdScreen {
protected:
    // Declared before board, which is built with it.
    Random random{7};
    Board board{game, BoardLevel{}, BoardSettings{}, random};
    std::filesystem::path dir;
    std::unique_ptr<GameData> data;
    Configure configure;
    Configure* previous = nullptr;

    void SetUp() override {
        HouseAdScreen::SetUp();
        RegisterLevelPopups(game.resources());
        game.scene().CreateObject(UIBoard::kObjectName)->AddComponent<UIBoard>(&board);
        BuildLevelHud(game.scene(), {9, 20, 100, 200, 300, 1, false, 5}, {});
        // mkdtemp writes the final name into the array, so it cannot be a string constant.
        char pattern[] = "/tmp/crumb-ads-XXXXXX";
        dir = ::mkdtemp(pattern);
        data = std::make_unique<GameData>(dir, Settings());
        previous = std::exchange(Configure::instance, &configure);
    }
    void TearDown() override {
        // The global points at a member of this fixture, so it must be put back before the fixture
        // is destroyed.
        Configure::instance = previous;
        // The base destructor also clears the scene, but runs after board and data are gone, while
        // the scene's objects still hold pointers to them.
        game.scene().DestroyAll();
        std::filesystem::remove_all(dir);
    }

    GameObject* LosePopupNowOpen() {
        BoardTesting::Lose(board);
        GameObject* popup = OpenPopup(game.scene(), std::string(UIPopups::kFolder) + "LosePopup").Get();
        popup->GetComponent<UILosePopup>()->gameData = data.get();
        // The popup must have its full size before a button is tapped at its place.
        runner.RunFor(0.5);  // grown open
        return popup;
    }
};

TEST_F(LosePopupVideo, AWatchedVideoGivesFiveMovesAndAClosedOneNone) {
    Start();
    // The level screen's popups reach the ads through the services table.
    Services services;
    services.ads = ads;
    RegisterLevelPopups(game.resources(), services);
    ASSERT_TRUE(RunUntil([&] { return VideoReady(); }));

    GameObject* popup = LosePopupNowOpen();
    Tap(*popup->FindChild("SkipButton"));
    ASSERT_NE(Card(), nullptr);
    Tap(*CloseButton());
    // Longer than the 2 s reward grace, so a closed video that paid late would change the moves.
    runner.RunFor(3.0);
    EXPECT_EQ(board.moveLeft, 0);
    ASSERT_NE(game.scene().Find(UILosePopup::kCloneName), nullptr);

    ASSERT_TRUE(RunUntil([&] { return VideoReady(); }));
    runner.RunFor(1.0);  // past the button's guard
    // The same popup is still open, as checked above, so its pointer serves for the second try.
    Tap(*popup->FindChild("SkipButton"));
    ASSERT_NE(Card(), nullptr);
    RunUntilAdCloses();
    EXPECT_EQ(board.moveLeft, 5);
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    runner.RunFor(1.0);
    EXPECT_EQ(game.scene().Find(UILosePopup::kCloneName), nullptr);
}

}  // namespace
}  // namespace crumb::testing
