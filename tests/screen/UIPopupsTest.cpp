/*
 * Drives the popups of the level screen and the animated button on a headless game, checking their
 * timing and their effects on the board, coins and preferences. The fixture lends one board to the
 * scene for the popups to use and passes the news of five extra moves through a HUD stub to the
 * top bar. A typical test prepares the board or save data, opens a popup from its template, fills
 * in the popup's fields, then steps the runner or calls the button handlers. Game time moves only
 * when the runner is advanced, so delays can be checked closely.
 */
#include "board/Board.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"
#include "screen/UIBoard.h"
#include "ui/UICanvas.h"
#include "screen/UIHud.h"
#include "screen/UILayouts.h"
#include "screen/UILosePopup.h"
#include "model/Services.h"
#include "model/UIServices.h"
#include "screen/UIWinPopup.h"
#include "tests/board/BoardTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <filesystem>

namespace crumb {
namespace {

const std::string kFolder = UIPopups::kFolder;

// An ad network whose one video plays until the test ends it.
class ScriptedAds : public UIAds {
public:
    bool videoReady = true;
    int videosStarted = 0;

    // A refusal, when no video is ready or one is already playing, calls closed at once and
    // returns false. On success the reward is kept until FinishVideo runs it.
    bool ShowRewardBasedVideo(std::function<void()> rewarded, std::function<void()> closed) override {
        if (!videoReady || playing_) {
            if (closed) closed();
            return false;
        }
        ++videosStarted;
        playing_ = true;
        rewarded_ = std::move(rewarded);
        return true;
    }
    // Reports closed before returning, so a caller that waits for it goes on without a tick
    // passing.
    bool ShowInterstitial(std::function<void()> closed) override {
        if (closed) closed();
        return false;
    }
    void LoadBanner() override {}
    void HideBanner() override {}

    // The playing flag and the stored callback are cleared before the reward runs, so a reward
    // that starts another video is not refused and its callback is not lost. A second call finds
    // nothing to run.
    void FinishVideo() {
        playing_ = false;
        if (auto reward = std::exchange(rewarded_, {})) reward();
    }

private:
    bool playing_ = false;
    std::function<void()> rewarded_;
};

// A level screen without a board picture: a headless game with the popup
// templates, a board lent through the "Board" object, the top bar, a fresh
// save file and the game's Configure.
class UIPopupsTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, true};
    Random random{7};
    // The top bar hears of the five moves as the game's HUD service passes them on.
    struct TopBarHud : BoardHud {
        explicit TopBarHud(Scene& s) : scene(s) {}
        Scene& scene;
        // The bar is looked up on each call because SetUp lays it only after this stub is built.
        // With no bar in the scene the call does nothing.
        void Set5Moves() override {
            if (UITop* top = scene.FindObjectOfType<UITop>()) top->Set5Moves();
        }
    } topBar{game.scene()};
    // The board takes the stub's address, and members are built in order of declaration, so topBar
    // has to stay above it.
    Board board{game, BoardLevel{}, BoardSettings{}, random, BoardServices{.hud = &topBar}};
    std::filesystem::path dir;
    std::unique_ptr<GameData> data;
    Configure configure;
    Configure* previous = nullptr;
    ScriptedAds ads;

    void SetUp() override {
        game.SetDrawing(false);
        Services services;
        services.ads = &ads;
        // The ad stub has to be in services before this call, which is where the popup templates
        // are given them.
        RegisterLevelPopups(game.resources(), services);
        game.scene().CreateObject(UIBoard::kObjectName)->AddComponent<UIBoard>(&board);
        // Level 9 with 20 moves. The bar's count is separate from the board's moveLeft, which is
        // why five extra moves later read 25 on the bar and 5 on the board.
        BuildLevelHud(game.scene(), {9, 20, 100, 200, 300, 1, false, 5}, {});
        // mkdtemp writes the unique name into its argument, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/crumb-screen-XXXXXX";
        dir = ::mkdtemp(pattern);
        data = std::make_unique<GameData>(dir, Settings());
        // Configure is reached through a global pointer, so the fixture's own copy is put in its
        // place and the old pointer kept for TearDown. The tests below count on these values: a
        // cost of 90 and bonuses of 10, 20 and 30.
        previous = std::exchange(Configure::instance, &configure);
        configure.keepPlayingCost = 90;
        configure.bonus1Star = 10;
        configure.bonus2Star = 20;
        configure.bonus3Star = 30;
    }
    // The global pointer goes back before configure is destroyed, and the scene is emptied while
    // the board, ads and save data that its components were given still exist.
    void TearDown() override {
        Configure::instance = previous;
        game.scene().DestroyAllExceptPersistent();
        game.scene().FlushDestroyed();
        std::filesystem::remove_all(dir);
    }

    // Gives null when no template has that name.
    GameObject* Open(const std::string& name) { return OpenPopup(game.scene(), kFolder + name).Get(); }
    template <class T>
    T* Component(const char* object) {
        GameObject* found = game.scene().Find(object);
        return found ? found->GetComponent<T>() : nullptr;
    }
    // An empty handle counts as not shown, and so does an active image under an inactive parent.
    bool Shown(const Handle<Image>& image) { return image && image->gameObject().activeInHierarchy(); }
    const std::string& Moves() { return game.scene().FindObjectOfType<UITop>()->movesText->text; }
};

TEST_F(UIPopupsTest, PopupOpensAsACloneOverItsBackgroundAndCloseRemovesBoth) {
    GameObject* popup = Open("SettingPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name(), "SettingPopup(Clone)");
    EXPECT_EQ(popup->transform().localScale, (Vec3{0, 0, 0}));
    GameObject* background = game.scene().Find(Popup::kBackgroundName);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetSiblingIndex() + 1, popup->GetSiblingIndex());

    runner.RunFor(0.5);
    EXPECT_EQ(popup->transform().localScale, (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(background->GetComponent<Image>()->color.a, 0.6f);
    EXPECT_EQ(popup->GetComponent<Popup>()->animatorState(), "Open");

    ClosePopup(game.scene(), "SettingPopup(Clone)");
    ClosePopup(game.scene(), "SettingPopup(Clone)");  // a second close is the same close
    // After 0.3 seconds the shrink and the fade are finished but the popup is still in the scene;
    // by 0.55 seconds popup and background are both gone.
    runner.RunFor(0.3);
    EXPECT_EQ(popup->transform().localScale, (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(background->GetComponent<Image>()->color.a, 0.0f);
    ASSERT_NE(game.scene().Find("SettingPopup(Clone)"), nullptr);
    runner.RunFor(0.25);
    EXPECT_EQ(game.scene().Find("SettingPopup(Clone)"), nullptr);
    EXPECT_EQ(game.scene().Find(Popup::kBackgroundName), nullptr);
}

TEST_F(UIPopupsTest, PopupWithoutAnimatorClosesWithoutShrinkingAndUnknownTemplatesOpenNothing) {
    GameObject* object = game.scene().CreateObject("Plain(Clone)", &FindOrCreateCanvas(game.scene()));
    Popup* popup = object->AddComponent<Popup>();
    // With no animator nothing shrinks, but the removal still waits: 29 ticks leave the object at
    // full size and the 30th, half a second after Close, removes it.
    popup->hasAnimator = false;
    popup->Open();
    popup->Close();
    runner.RunTicks(29);
    ASSERT_NE(game.scene().Find("Plain(Clone)"), nullptr);
    EXPECT_EQ(object->transform().localScale, (Vec3{1, 1, 1}));
    runner.RunTicks(1);
    EXPECT_EQ(game.scene().Find("Plain(Clone)"), nullptr);

    EXPECT_EQ(OpenPopup(game.scene(), kFolder + "NoSuchPopup").Get(), nullptr);
}

// One round of the win popup test: the board's result and what should show for it. The bonus is
// 10, 20 or 30 by star count, and 0 with no stars or when isNewStar is false, as in the two-star
// round.
struct StarsCase {
    int stars;
    bool isNewStar;
    const char* bonus;
    bool shown1, shown2, shown3;
    double lastStarAt;  // seconds after opening
};

TEST_F(UIPopupsTest, WinPopupShowsItsStarsOneByOneThenTheButtons) {
    const StarsCase cases[] = {
        {0, true, "0", false, false, false, 1.0},
        {1, true, "10", true, false, false, 1.0},
        {2, false, "0", true, true, false, 1.5},
        {3, true, "30", true, true, true, 2.0},
    };
    for (const StarsCase& c : cases) {
        SCOPED_TRACE(c.stars);
        board.star = c.stars;
        board.isNewStar = c.isNewStar;
        board.score = 1234;
        GameObject* object = Open("WinPopup");
        UIWinPopup* popup = object->GetComponent<UIWinPopup>();
        // The level has to be set between Open and the first step, because the popup writes its
        // texts in that step.
        popup->level = 9;
        runner.Step();  // the popup's set-up
        EXPECT_EQ(popup->levelText->text, "Level 9");
        EXPECT_EQ(popup->scoreText->text, "Score: 1234");
        EXPECT_EQ(popup->bonusText->text, c.bonus);
        EXPECT_EQ(popup->cake->picture, "Cakes/cake_1_4");
        EXPECT_FALSE(Shown(popup->star1));
        EXPECT_FALSE(popup->buttonText->gameObject().parent()->activeSelf());

        // The checks stand on both sides of the last star's moment: hidden 0.05 seconds before it,
        // shown 0.01 after. For three stars that is 1.95 and 2.01 seconds.
        runner.RunFor(c.lastStarAt - 0.05);
        // Indexed by the star count. With no stars the entry is star1, which must stay hidden.
        const Handle<Image> last[] = {popup->star1, popup->star1, popup->star2, popup->star3};
        EXPECT_FALSE(Shown(last[c.stars]));
        runner.RunFor(0.06);
        EXPECT_EQ(Shown(popup->star1), c.shown1);
        EXPECT_EQ(Shown(popup->star2), c.shown2);
        EXPECT_EQ(Shown(popup->star3), c.shown3);
        // The buttons come two seconds after the last star: hidden at 1.91 seconds, shown at 2.01.
        // With no stars the wait is counted from 1.0.
        runner.RunFor(1.9);
        EXPECT_FALSE(popup->buttonShare->gameObject().parent()->activeSelf());
        runner.RunFor(0.1);
        EXPECT_TRUE(popup->buttonText->gameObject().parent()->activeSelf());
        EXPECT_TRUE(popup->buttonShare->gameObject().parent()->activeSelf());
        // Destroyed outright instead of closed, with one step to carry it out, so the next round
        // does not find this popup in the scene.
        Destroy(object);
        runner.Step();
    }
}

TEST_F(UIPopupsTest, GoingOnSetsTheNextLevelAndAsksForAnInterstitialOnItsLevels) {
    // Level 12 asks though it is no multiple of five, and 20 does not though it is one, so a plain
    // divisible-by-five rule would fail here.
    const std::pair<int, bool> cases[] = {{4, false}, {5, true}, {10, true}, {12, true}, {15, true}, {20, false}};
    for (auto [level, asks] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(UIWinPopup::AsksForInterstitial(level), asks);
    }
    GameObject* object = Open("WinPopup");
    UIWinPopup* popup = object->GetComponent<UIWinPopup>();
    popup->level = configure.maxLevel;
    runner.Step();
    EXPECT_EQ(popup->buttonText->text, "Close");
    popup->MapAutoPopup();
    EXPECT_EQ(configure.autoPopup, 101);
}

TEST_F(UIPopupsTest, ShareLinkCarriesLevelScoreAndStars) {
    EXPECT_EQ(UIWinPopup::ShareDescription(4, 1),
              "I am a roll! I earned 1 star when completing level 4 in Crumbellia! Play for free and see how you measure up!");
    EXPECT_EQ(UIWinPopup::ShareDescription(4, 3),
              "I am a roll! I earned 3 stars when completing level 4 in Crumbellia! Play for free and see how you measure up!");

    struct Recording : UIShareDialog {
        std::string link;
        IShareResult result;
        // Answers before it returns, with the result the test has set, so mission progress can be
        // checked right after the call.
        void ShareLink(const std::string& l, const std::string&, const std::string&,
                       std::function<void(const IShareResult&)> done) override {
            link = l;
            done(result);
        }
    } recording;
    struct Missions : BoardMissions {
        int facebook = 0;
        void AddProgress(int type, int amount, bool) override { if (type == 52) facebook += amount; }
    } missions;
    board.star = 2;
    board.score = 4321;
    UIWinPopup* popup = Open("WinPopup")->GetComponent<UIWinPopup>();
    popup->level = 6;
    popup->shareBaseUrl = "http://share.example/";
    popup->missions = &missions;
    popup->share = &recording;
    popup->ShareToFaceBook();
    EXPECT_EQ(recording.link, "http://share.example/share.php?level=6&scored=4321&stars=2");
    EXPECT_EQ(missions.facebook, 1);

    recording.result.cancelled = true;
    popup->ShareToFaceBook();
    // The whole result is replaced, so nothing of the cancelled share carries over into this one.
    recording.result = {false, "", "post-1"};
    popup->ShareToFaceBook();
    EXPECT_EQ(missions.facebook, 1);  // a cancelled share and a posted id count nothing
}

TEST_F(UIPopupsTest, KeepPlayingSpendsCoinsOnlyWhenThereAreEnoughAndOncePerSecond) {
    board.moveLeft = 0;
    BoardTesting::Lose(board);
    UILosePopup* popup = Open("LosePopup")->GetComponent<UILosePopup>();
    popup->gameData = data.get();
    data->SavePlayerCoin(89);
    runner.Step();
    EXPECT_EQ(popup->keepCost->text, "90");
    EXPECT_EQ(popup->coinText->text, "89");

    popup->KeepButtonClick();  // too few: nothing is spent, the popup stays
    EXPECT_EQ(data->GetPlayerCoin(), 89);
    EXPECT_EQ(board.moveLeft, 0);
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);

    // 180 is twice the cost, so paying twice for the double press below would leave 0 instead of
    // 90. The refused press above has already started the one-second wait, so the next press is
    // ignored.
    data->SavePlayerCoin(180);
    popup->KeepButtonClick();  // within the second of the last press
    EXPECT_EQ(data->GetPlayerCoin(), 180);
    runner.RunFor(1.0);
    popup->KeepButtonClick();
    popup->KeepButtonClick();  // a double press pays once
    EXPECT_EQ(data->GetPlayerCoin(), 90);
    EXPECT_EQ(board.moveLeft, 5);
    EXPECT_EQ(Moves(), "25");
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    runner.RunFor(0.6);
    EXPECT_EQ(game.scene().Find(UILosePopup::kCloneName), nullptr);
}

TEST_F(UIPopupsTest, KeepPlayingWithExactlyTheCostLeavesNoCoins) {
    BoardTesting::Lose(board);
    UILosePopup* popup = Open("LosePopup")->GetComponent<UILosePopup>();
    popup->gameData = data.get();
    data->SavePlayerCoin(90);
    // A balance equal to the cost is enough: 90 - 90 = 0. No press came before, so the one-second
    // wait does not hold this one back.
    popup->KeepButtonClick();
    EXPECT_EQ(data->GetPlayerCoin(), 0);
    EXPECT_EQ(board.moveLeft, 5);
}

TEST_F(UIPopupsTest, RewardedVideoGivesFiveMovesWhenItEndsAndNothingWhenNoneIsReady) {
    BoardTesting::Lose(board);
    UILosePopup* popup = Open("LosePopup")->GetComponent<UILosePopup>();
    popup->gameData = data.get();
    data->SavePlayerCoin(500);

    // The stub refuses and reports closed at once; that alone must neither give moves nor close
    // the popup.
    ads.videoReady = false;
    popup->SkipButtonClick();
    runner.RunFor(3.0);
    EXPECT_EQ(board.moveLeft, 0);
    ASSERT_NE(game.scene().Find(UILosePopup::kCloneName), nullptr);

    ads.videoReady = true;
    popup->SkipButtonClick();
    popup->SkipButtonClick();  // one video for a double press
    EXPECT_EQ(ads.videosStarted, 1);
    // The video is still playing after two seconds and there are no moves yet: they come with the
    // reward, not with the start of the video.
    runner.RunFor(2.0);
    EXPECT_EQ(board.moveLeft, 0);
    ads.FinishVideo();
    EXPECT_EQ(board.moveLeft, 5);
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(data->GetPlayerCoin(), 500);
    runner.RunFor(0.6);
    EXPECT_EQ(game.scene().Find(UILosePopup::kCloneName), nullptr);
}

TEST_F(UIPopupsTest, ReplayRemembersTheLevelForTheMapAndFades) {
    UILosePopup* popup = Open("LosePopup")->GetComponent<UILosePopup>();
    popup->level = 12;
    // Replay stores the popup's own level, 12, unchanged. No tick runs afterwards, so only the
    // start of the fade is checked.
    popup->ReplayButtonClick();
    EXPECT_EQ(configure.autoPopup, 12);
    EXPECT_NE(game.scene().Find("TransitionCanvas/Transition"), nullptr);
}

TEST_F(UIPopupsTest, AnimatedButtonRunsItsActionsATenthLaterForThePrimaryButtonOnly) {
    GameObject* object = game.scene().CreateObject("Button");
    AnimatedButton* button = object->AddComponent<AnimatedButton>();
    int clicks = 0;
    button->AddListener([&clicks] { ++clicks; });

    button->OnPointerDown({PointerButton::Secondary});
    runner.RunFor(0.5);
    EXPECT_EQ(clicks, 0);

    button->OnPointerDown({PointerButton::Primary});
    EXPECT_EQ(button->m_animator(), "Pressed");
    // A tenth of a second is 6 ticks, so nothing has happened after 5 and the action runs on the
    // sixth.
    runner.RunTicks(5);
    EXPECT_EQ(clicks, 0);
    runner.RunTicks(1);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    // The count goes from 1 to 2 and not to 3, since the pointer press is dropped and only Press
    // gets through.
    button->OnPointerDown({PointerButton::Primary});
    button->Press();  // a press from code ignores interactable
    runner.RunFor(0.5);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIPopupsTest, SettingsSwitchesTurnSoundAndMusicOffAndOnWithTheirPictures) {
    Preferences prefs;
    // The test's preferences are put in place, with both switches on, before the popup opens, so
    // that its pictures start from known values. The earlier ones are put back at the end because
    // prefs is a local.
    Preferences* before = SetGamePreferences(&prefs);
    prefs.SetInt("sound_on", 1);
    prefs.SetInt("music_on", 1);
    GameObject* popup = Open("SettingPopup");
    runner.RunFor(0.6);

    struct Case {
        const char* button;
        const char* key;
        const char* picture;
    };
    for (const Case c : {Case{"SoundButton", "sound_on", "UI/Buttons/sound"},
                         Case{"MusicButton", "music_on", "UI/Buttons/music"}}) {
        GameObject* button = popup->FindChild(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        const Image* image = button->GetComponent<Image>();
        EXPECT_EQ(image->picture, std::string(c.picture) + "_on");
        button->GetComponent<AnimatedButton>()->Press();
        // Half a second is ample for the tenth of a second between a press and its action.
        runner.RunFor(0.5);
        EXPECT_EQ(prefs.GetInt(c.key), 0) << c.button;
        EXPECT_EQ(image->picture, std::string(c.picture) + "_off");
        button->GetComponent<AnimatedButton>()->Press();
        runner.RunFor(0.5);
        EXPECT_EQ(prefs.GetInt(c.key), 1) << c.button;
        EXPECT_EQ(image->picture, std::string(c.picture) + "_on");
    }
    SetGamePreferences(before);
}

}  // namespace
}  // namespace crumb
