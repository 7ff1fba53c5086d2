/*
 * Runs the ad controller against the house ad network in a headless game and checks when ads show,
 * how a reward is settled, how failed loads are retried and when consent is asked. A test patches
 * the quick settings, starts the services, advances game time and then asks the controller for an
 * ad. Outcome counts the reward and close callbacks, and the network's request log gives load
 * times and the personalised flag. Two tests build a new game for each row of their table, so no
 * ad history carries over; the others use the fixture's game.
 */
#include "ads/AdConsent.h"
#include "progress/PreferenceKeys.h"
#include "tests/ads/AdsFixture.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace crumb::testing {
namespace {

// The quick settings with some keys of the house ads replaced.
std::string QuickAdsWith(const nlohmann::json& houseAds, const nlohmann::json& gateway = nlohmann::json::object()) {
    // The patches follow JSON merge rules: a key in houseAds or gateway replaces the one in the
    // quick settings, a null would remove it, and the rest stays. The default empty gateway
    // therefore changes nothing.
    nlohmann::json settings = nlohmann::json::parse(AdsFixture::kQuickAds);
    settings["houseAds"].merge_patch(houseAds);
    settings["ads"].merge_patch(gateway);
    return settings.dump();
}

std::vector<double> RequestTimes(const HouseAdNetwork& network, HouseAdNetwork::Kind kind) {
    std::vector<double> times;
    for (const HouseAdNetwork::Request& request : network.requests())
        if (request.kind == kind) times.push_back(request.time);
    return times;
}

using ControllerTest = AdsFixture;

// --- the interval and the first ad --------------------------------------------------------

struct IntervalCase {
    const char* name;
    float interval;  // "timeShowAdsPurchaseFinal"; 0: not set, the default 90
    int openOnAwake;
    std::vector<std::pair<double, bool>> requests;  // run time, whether an interstitial shows
};

// The interval counts from the moment an ad shows, not from its close. With the default 90 s, an
// ad shown at 100 s blocks the requests at 130 and 189 s, the latter only 89 s later, and allows
// the one at 195 s.
TEST_F(ControllerTest, InterstitialsKeepTheMinimumIntervalAndTheFirstWaitsUnlessOpenOnAwake) {
    const IntervalCase cases[] = {
        {"the default: nothing in the first 90 s, then 90 s apart", 0, 0,
         {{10, false}, {89, false}, {100, true}, {130, false}, {189, false}, {195, true}}},
        {"open on awake: the first at once, the next after the interval", 0, 1,
         {{10, true}, {40, false}, {101, true}, {150, false}}},
        {"an interval from the preferences", 30, 0, {{20, false}, {31, true}, {50, false}, {62, true}}},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend caseBackend;
        Game caseGame{caseBackend};
        HeadlessRunner caseRunner{caseGame, true};
        caseGame.SetDrawing(false);
        Preferences casePrefs;
        // A zero leaves the key unset, so the row runs on the default interval instead of a stored
        // 0.
        if (c.interval > 0) casePrefs.SetFloat(pref::timeShowAdsPurchaseFinal, c.interval);
        casePrefs.SetInt(pref::OpenAdsOnAwake, c.openOnAwake);
        const AdServices services = StartHouseAds(caseGame.scene(), Settings::FromText(kQuickAds, "test"), &casePrefs);
        for (const auto& [time, shows] : c.requests) {
            SCOPED_TRACE(time);
            caseRunner.RunFor(time - caseGame.time().time());
            // With an ad known to be ready, a refusal below must come from the interval rule, not
            // from a missing ad.
            ASSERT_TRUE(services.network->IsInterstitialReady());
            Outcome outcome;
            EXPECT_EQ(services.controller->ShowInterstitial(outcome.Closed()), shows);
            // Not shown: the caller goes on at once. Shown: once it closes.
            EXPECT_EQ(outcome.closed, shows ? 0 : 1);
            if (shows) {
                ASSERT_TRUE(caseRunner.RunUntil(
                    [&] { return services.network->showing() == HouseAdNetwork::Showing::Nothing; }, 10));
                EXPECT_EQ(outcome.closed, 1);
                EXPECT_FLOAT_EQ(services.controller->lastTimeShowAds, static_cast<float>(time));
            }
        }
        // casePrefs is declared after caseGame and so destroyed before it; clearing the scene here
        // means no ad object outlives the preferences whose address it was started with.
        caseGame.scene().DestroyAll();
    }
}

// A request with nothing to show must still let the caller go on: it returns false and has run the
// close action by then. It also does not use up the first-ad exemption, so once a load succeeds
// the ad shows although 90 s have not passed.
TEST_F(ControllerTest, NoInterstitialReadyRunsTheCloseActionAndLoadsOne) {
    Start(QuickAdsWith({{"failLoads", true}}));
    prefs.SetInt(pref::OpenAdsOnAwake, 1);
    RunUntilTime(1.0);
    Outcome outcome;
    EXPECT_FALSE(ads->ShowInterstitial(outcome.Closed()));
    EXPECT_EQ(outcome.closed, 1);
    EXPECT_FALSE(ads->isShow);  // the first-ad rule still holds for the first one shown

    network->settings.failLoads = false;
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }));
    EXPECT_TRUE(ads->ShowInterstitial(outcome.Closed()));
}

// --- the reward -------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    nlohmann::json houseAds;
    bool starts;
    // In each row exactly one of rewarded and closed is 1: the caller gets either the reward or
    // the close action, never both or neither.
    int rewarded;
    int closed;
};

// A reward may arrive after the video has closed, so the controller holds its decision for a grace
// period: 1 s late still pays, 4 s late gives the close action instead. The 20 s run lets even the
// late reward arrive, which shows that it does not pay on top of a close already settled.
TEST_F(ControllerTest, TheRewardIsSettledExactlyOnceHoweverTheVideoEnds) {
    const RewardCase cases[] = {
        {"watched to the end", nlohmann::json::object(), true, 1, 0},
        {"closed early", {{"closeEarlySeconds", 1}}, true, 0, 1},
        {"rewarded after closed, within the grace period", {{"lateRewardSeconds", 1}}, true, 1, 0},
        {"rewarded after closed, too late", {{"lateRewardSeconds", 4}}, true, 0, 1},
        {"rewarded a tick after closed", {{"lateRewardSeconds", 0}}, true, 1, 0},
        {"the show fails", {{"failShows", true}}, true, 0, 1},
        {"no video loaded", {{"failLoads", true}}, false, 0, 1},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend caseBackend;
        Game caseGame{caseBackend};
        HeadlessRunner caseRunner{caseGame, true};
        caseGame.SetDrawing(false);
        Preferences casePrefs;
        const AdServices services =
            StartHouseAds(caseGame.scene(), Settings::FromText(QuickAdsWith(c.houseAds), "test"), &casePrefs);
        caseRunner.RunFor(1.0);
        Outcome outcome;
        EXPECT_EQ(services.controller->ShowRewardBasedVideo(outcome.Rewarded(), outcome.Closed()), c.starts);
        // Nothing is decided while the video plays.
        if (c.starts) {
            // Holds for the failing show as well: its close action comes on a later tick, not from
            // inside the call.
            EXPECT_EQ(outcome.rewarded + outcome.closed, 0);
        }
        caseRunner.RunFor(20.0);
        EXPECT_EQ(outcome.rewarded, c.rewarded);
        EXPECT_EQ(outcome.closed, c.closed);
        EXPECT_FALSE(services.controller->showingAd());
        EXPECT_FALSE(services.controller->isRewardComplete);
        caseGame.scene().DestroyAll();
    }
}

// The end of the countdown only marks the reward as earned; the payment waits for the close. With
// a 3 s video and a 2 s end card, the flag is up at about 3 s and the callback runs at about 5 s.
TEST_F(ControllerTest, TheRewardIsPaidWhenTheVideoClosesNotWhenItEnds) {
    Start(QuickAdsWith({{"endCardSeconds", 2}}));
    ASSERT_TRUE(RunUntil([&] { return VideoReady(); }));
    double paidAt = -1;
    ASSERT_TRUE(ads->ShowRewardBasedVideo([&] { paidAt = game.time().time(); }, {}));
    const double shownAt = game.time().time();
    ASSERT_TRUE(RunUntil([&] { return network->countdownDone(); }));
    EXPECT_TRUE(ads->isRewardComplete);
    EXPECT_LT(paidAt, 0);
    RunUntilAdCloses();
    EXPECT_NEAR(paidAt - shownAt, 3.0 + 2.0, 0.1);  // the video, then its end card
}

// A refused request runs its own close action at once and touches neither callback of the video
// being watched. The controller stays busy longer than the ad is on screen: after the close the
// network shows nothing, but the reward is still awaited for 1 s.
TEST_F(ControllerTest, RequestsWhileAnAdShowsAreRefusedAndLeaveItsRewardAlone) {
    Start(QuickAdsWith({{"lateRewardSeconds", 1}}));
    prefs.SetInt(pref::OpenAdsOnAwake, 1);
    ASSERT_TRUE(RunUntil([&] { return VideoReady() && InterstitialReady(); }));
    Outcome watched;
    Outcome second;
    Outcome interstitial;
    ASSERT_TRUE(ads->ShowRewardBasedVideo(watched.Rewarded(), watched.Closed()));
    EXPECT_FALSE(ads->ShowRewardBasedVideo(second.Rewarded(), second.Closed()));
    EXPECT_FALSE(ads->ShowInterstitial(interstitial.Closed()));
    EXPECT_EQ(second.closed, 1);
    EXPECT_EQ(interstitial.closed, 1);

    // Closed, the reward not yet come: still refused until it is settled.
    ASSERT_TRUE(RunUntil([&] { return network->showing() == HouseAdNetwork::Showing::Nothing; }));
    EXPECT_TRUE(ads->showingAd());
    EXPECT_FALSE(ads->ShowRewardBasedVideo(second.Rewarded(), second.Closed()));
    EXPECT_EQ(second.closed, 2);

    runner.RunFor(3.0);
    EXPECT_EQ(watched.rewarded, 1);
    EXPECT_EQ(watched.closed, 0);
    // The reward goes to the callbacks of the request that started the video, not to the latest
    // ones passed in.
    EXPECT_EQ(second.rewarded, 0);
    EXPECT_FALSE(ads->showingAd());
}

// --- loads while offline ------------------------------------------------------------------

TEST_F(ControllerTest, FailedLoadsBackOffDoublingUpToTheCapAndStartOverAfterASuccess) {
    Start(QuickAdsWith({{"failLoads", true}}));
    // The ninth attempt starts at 114.0 s and fails at 114.5; with the 20 s cap the tenth would
    // start at 134.5, so 120 s holds exactly the nine expected.
    RunUntilTime(120.0);
    // Each attempt takes the 0.5 s load, then waits 2, 4, 8, 16, then at most 20 s.
    const std::vector<double> expected{0.0, 2.5, 7.0, 15.5, 32.0, 52.5, 73.0, 93.5, 114.0};
    for (HouseAdNetwork::Kind kind : {HouseAdNetwork::Kind::Banner, HouseAdNetwork::Kind::Interstitial}) {
        const std::vector<double> times = RequestTimes(*network, kind);
        ASSERT_EQ(times.size(), expected.size());
        for (std::size_t n = 0; n < times.size(); ++n) EXPECT_NEAR(times[n], expected[n], 0.02) << n;
    }
    EXPECT_EQ(Banner(), nullptr);

    // Back online: the next retry loads; the banner, fetched but not yet asked
    // for by a screen, shows as soon as one asks.
    network->settings.failLoads = false;
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }, 25.0));
    runner.RunFor(1.0);
    EXPECT_EQ(Banner(), nullptr);
    ads->LoadBanner();
    ASSERT_TRUE(RunUntil([&] { return Banner() != nullptr; }, 1.0));

    // Offline again after a success: the first retry waits 2 s again.
    prefs.SetInt(pref::OpenAdsOnAwake, 1);
    // Set before the ad shows, because the next interstitial is requested as soon as this one
    // closes.
    network->settings.failLoads = true;
    ASSERT_TRUE(ads->ShowInterstitial());
    RunUntilAdCloses();
    const double closedAt = game.time().time();
    // The request at the close fails after 0.5 s and is retried 2 s later, at 2.5 s. That one
    // fails at 3.0 s and the next would come at 7.0 s, so 3.5 s catches exactly two requests after
    // the close.
    runner.RunFor(3.5);
    const std::vector<double> times = RequestTimes(*network, HouseAdNetwork::Kind::Interstitial);
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(times[times.size() - 2], closedAt, 0.02);
    EXPECT_NEAR(times.back(), closedAt + 2.5, 0.02);
}

// --- consent ------------------------------------------------------------------------------

TEST_F(ControllerTest, ConsentIsAskedOnceOnTheMapAndAdsStayNonPersonalisedUntilTheAnswerIsYes) {
    struct Case {
        const char* button;
        int stored;
        bool personalised;
    };
    for (const Case c : {Case{"AllowButton", 1, true}, Case{"DeclineButton", 0, false}}) {
        SCOPED_TRACE(c.button);
        prefs.DeleteAll();
        game.scene().SetName("Play");
        Start();
        EXPECT_FALSE(network->personalised());
        // Not asked over a level; asked when the map shows its banner.
        ads->LoadBanner();
        EXPECT_EQ(game.scene().Find(AdConsent::kCloneName), nullptr);
        game.scene().SetName("Map");
        ads->LoadBanner();
        // A repeated call must not stack a second prompt: one left over would still be found after
        // the answer closes the first.
        ads->LoadBanner();
        GameObject* prompt = game.scene().Find(AdConsent::kCloneName);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->GetSiblingIndex() + 1, static_cast<int>(FindOrCreateCanvas(game.scene()).children().size()));
        runner.RunFor(0.5);  // grown open
        Tap(*prompt->FindChild(c.button));
        EXPECT_EQ(prefs.GetInt(AdConsent::kPreferenceKey, -1), c.stored);
        EXPECT_EQ(network->personalised(), c.personalised);
        runner.RunFor(1.0);
        EXPECT_EQ(game.scene().Find(AdConsent::kCloneName), nullptr);
        for (const HouseAdNetwork::Request& request : network->requests())
            EXPECT_FALSE(request.personalised) << "a request made before the answer";

        // The next run remembers the answer and does not ask again.
        Destroy(&ads->gameObject());
        Destroy(&network->gameObject());
        // A new run is imitated by removing the controller and the network while the preferences
        // stay. The flush completes the removal before Start builds the new pair.
        game.scene().FlushDestroyed();
        Start();
        EXPECT_EQ(network->personalised(), c.personalised);
        ads->LoadBanner();
        EXPECT_EQ(game.scene().Find(AdConsent::kCloneName), nullptr);
        runner.RunFor(1.0);
        ASSERT_FALSE(network->requests().empty());
        // The stored answer is applied before the first request goes out, not only to later ones.
        EXPECT_EQ(network->requests().front().personalised, c.personalised);
        Destroy(&ads->gameObject());
        Destroy(&network->gameObject());
        game.scene().FlushDestroyed();
    }
}

// One LoadBanner call is enough for the whole sequence: it is put off while the interstitial
// shows, opens the prompt when the ad closes, and shows the banner once the prompt is answered.
// Declining brings the banner too.
TEST_F(ControllerTest, ThePromptWaitsForTheAdOnScreenAndTheBannerForTheAnswer) {
    Start();
    prefs.SetInt(pref::OpenAdsOnAwake, 1);
    ASSERT_TRUE(RunUntil([&] { return InterstitialReady(); }));
    ASSERT_TRUE(ads->ShowInterstitial());
    // The map starts under the interstitial.
    game.scene().SetName("Map");
    ads->LoadBanner();
    EXPECT_EQ(game.scene().Find(AdConsent::kCloneName), nullptr);
    RunUntilAdCloses();
    GameObject* prompt = game.scene().Find(AdConsent::kCloneName);
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(network->bannerShown());  // not over the prompt

    runner.RunFor(0.5);
    Tap(*prompt->FindChild("DeclineButton"));
    EXPECT_TRUE(network->bannerShown());
}

// --- popups an ad must not cover ----------------------------------------------------------

TEST_F(ControllerTest, NoAdCoversAProtectedPopupInFront) {
    // Both test popups are built alike, so only their names decide which one is guarded.
    const auto plainPopup = [](const char* name) {
        return ResourceTemplate{[name](Scene& scene, ObjectHandle parent) -> ObjectHandle {
                                    GameObject* root = scene.CreateObject(name, parent.Get());
                                    root->AddComponent<Popup>();
                                    AddImage(scene, *root, "Frame", "UI/Popup/frame", {640, 800}, {});
                                    return root;
                                },
                                {}};
    };
    game.resources().Register("Test/SingleBoosterPopup", plainPopup("SingleBoosterPopup"));
    game.resources().Register("Test/ShopPopup", plainPopup("ShopPopup"));
    Start();
    prefs.SetInt(pref::OpenAdsOnAwake, 1);
    ads->LoadBanner();
    ASSERT_TRUE(RunUntil([&] { return VideoReady() && InterstitialReady() && Banner(); }));
    // Hidden first, so a banner seen inside the loop would have to come from the LoadBanner call
    // made there.
    ads->HideBanner();

    for (const char* guarded : {AdConsent::kPopupPath, "Test/SingleBoosterPopup"}) {
        SCOPED_TRACE(guarded);
        const ObjectHandle popup = OpenPopup(game.scene(), guarded);
        ASSERT_TRUE(popup);
        Outcome outcome;
        EXPECT_FALSE(ads->ShowInterstitial(outcome.Closed()));
        EXPECT_FALSE(ads->ShowRewardBasedVideo(outcome.Rewarded(), outcome.Closed()));
        EXPECT_EQ(outcome.closed, 2);
        ads->LoadBanner();
        runner.RunFor(1.0);
        EXPECT_EQ(Banner(), nullptr);
        EXPECT_EQ(Card(), nullptr);
        Destroy(popup.Get());
        game.scene().FlushDestroyed();
    }

    // A popup the player opened over it is in front now: that one may be covered.
    ASSERT_TRUE(OpenPopup(game.scene(), "Test/SingleBoosterPopup"));
    ASSERT_TRUE(OpenPopup(game.scene(), "Test/ShopPopup"));
    Outcome outcome;
    EXPECT_TRUE(ads->ShowRewardBasedVideo(outcome.Rewarded(), outcome.Closed()));
}

// Hiding a banner cancels its showing, not its load: it still reaches Ready and stays hidden until
// a later LoadBanner.
TEST_F(ControllerTest, ABannerHiddenWhileItLoadsStaysHidden) {
    Start();  // the gateway asks for its banner at the start
    ads->HideBanner();
    runner.RunFor(2.0);
    EXPECT_EQ(network->stage(HouseAdNetwork::Kind::Banner), HouseAdNetwork::Stage::Ready);
    EXPECT_FALSE(network->bannerShown());
    EXPECT_EQ(Banner(), nullptr);
    ads->LoadBanner();  // loaded already: shown at once
    EXPECT_TRUE(network->bannerShown());
}

}  // namespace
}  // namespace crumb::testing
