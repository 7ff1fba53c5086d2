#include "app/GameSession.h"
#include "app/PlayScene.h"
#include "app/ServicesTable.h"
#include "board/Board.h"
#include "board/Item.h"
#include "board/Node.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "level/LevelLoader.h"
#include "map/MapPopups.h"
#include "map/MapScene.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "progress/AudioManager.h"
#include "progress/BackgroundMusic.h"
#include "progress/GameData.h"
#include "tests/board/BoardTesting.h"
#include "progress/DateTimeText.h"
#include "progress/Life.h"
#include "ui/AnimatedButton.h"
#include "screen/BoardCatalogue.h"
#include "ui/PopupOpener.h"
#include "screen/UIBoard.h"
#include "screen/UIEndGameBearPopup.h"
#include "screen/UILayouts.h"
#include "screen/UILosePopup.h"
#include "tests/progress/ProgressTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace crumb {
namespace {

using testing::TempDir;

// The whole run as main() wires it, headless: the save store and the lives
// in a temporary data directory, a fake wall clock, the map and the play
// scene of the shipped levels, and the session's sound player recorded.
class GameSessionTest : public ::testing::Test {
protected:
    TempDir dir;
    FakeWallClock clock{FakeWallClock::FromUtc(2026, 12, 23, 10, 0, 0)};
    ScopedWallClock scopedClock{clock};
    std::unique_ptr<Preferences> store = std::make_unique<Preferences>(dir.Path() / "prefs.json");
    Preferences* previousStore = SetGamePreferences(store.get());
    Configure configure;
    Configure* previousConfigure = nullptr;
    HeadlessBackend backend;
    std::unique_ptr<Game> game;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ServicesTable> table;
    LevelLoader loader;
    int levelsStarted = 0;

    GameSessionTest() {
        // Five lives at most and half an hour for each one lost: the counts in the tests below
        // start from here.
        configure.maxLife = 5;
        configure.lifeRecoveryMinute = 30;
        previousConfigure = std::exchange(Configure::instance, &configure);
    }
    ~GameSessionTest() override {
        // The run ends while this fixture's Configure and store are still installed, because
        // quitting saves the lives through them.
        EndRun();
        Configure::instance = previousConfigure;
        SetGamePreferences(previousStore);
    }

    void StartRun(const char* firstScene = kMapSceneName) {
        game = std::make_unique<Game>(backend);
        game->SetDrawing(false);
        runner = std::make_unique<HeadlessRunner>(*game, true);
        RegisterBoardCatalogue(game->resources(), game->effects());
        session = std::make_unique<GameSession>(*game, Settings(), dir.Path());
        table = std::make_unique<ServicesTable>(*game, *session);
        RegisterLevelPopups(game->resources());
        RegisterMapPopups(game->resources(), &table->services());
        game->scenes().Register(kPlaySceneName, [this](Scene& scene) {
            ++levelsStarted;
            BuildPlayScene(scene, loader, {}, table->services());
            session->OnSceneBuilt(scene);
        });
        game->scenes().Register(kMapSceneName, [this](Scene& scene) {
            BuildMapScene(scene, MapSetup{&loader, 3, {}, &table->services()});
            session->OnSceneBuilt(scene);
        });
        game->scenes().LoadScene(firstScene);
        runner->RunFor(0.1);
    }
    void EndRun() {
        if (!game) return;
        session->Quit();
        game->scene().DestroyAllExceptPersistent();
        table.reset();
        session.reset();
        runner.reset();
        game.reset();
    }

    Scene& scene() { return game->scene(); }
    bool OnMap() { return MapScene::Find(scene()) != nullptr; }
    Board* PlayingBoard() { return FindPlayBoard(scene()); }
    void Press(const std::string& path) {
        GameObject* object = scene().Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<AnimatedButton>()->OnPointerDown({});
    }
    // The map's button of a level.
    static std::string LevelButton(int level) {
        return "Canvas/ScrollView/Content/Levels/Level" + std::to_string(level);
    }
    // Opens levels up to `level` and shows the map again.
    void OpenLevels(int level) {
        GameData::instance->SaveOpendedLevel(level);
        game->scenes().LoadScene(kMapSceneName);
        runner->RunFor(0.1);
    }
    // Plays level `level` from the map through its start popup; true when
    // the play scene is up.
    bool PlayLevel(int level, const std::function<void()>& inPopup = {}) {
        Press(LevelButton(level));
        runner->RunFor(1.0);
        if (!scene().Find("Canvas/LevelPopup(Clone)/PlayButton")) return false;
        if (inPopup) inPopup();
        Press("Canvas/LevelPopup(Clone)/PlayButton");
        runner->RunFor(3.0);
        return PlayingBoard() != nullptr;
    }
    // The board has run out of moves and opened the lose popup.
    UILosePopup* Lose() {
        Board& board = *PlayingBoard();
        MakeAMove();
        board.moveLeft = 0;
        BoardTesting::Lose(board);
        runner->RunFor(0.1);  // the popup reads its level when it starts
        GameObject* popup = scene().Find(UILosePopup::kCloneName);
        return popup ? popup->GetComponent<UILosePopup>() : nullptr;
    }
    // The player's swap, as the top bar hears of it.
    void MakeAMove() { UIBoard::Find(scene())->moved = true; }
    UISettingsPopup* OpenSettings() {
        GameObject* popup = OpenPopup(scene(), std::string(UIPopups::kFolder) + "SettingPopup").Get();
        return popup ? popup->GetComponent<UISettingsPopup>() : nullptr;
    }
    void BackToMap() { runner->RunFor(3.0); }
    std::string MapMessage() {
        const GameObject* toast = scene().Find("Canvas/Toast/Text");
        return toast ? toast->GetComponent<Text>()->text : "";
    }
    int StoredLives() { return store->GetInt("string_life", -1); }
};

TEST_F(GameSessionTest, EveryWayOutOfALostLevelCostsOneLifeAndKeepingPlayingCostsNone) {
    struct Case {
        const char* name;
        void (*leave)(UILosePopup&);
    } cases[] = {
        {"exit", [](UILosePopup& popup) { popup.ExitButtonClick(); }},
        {"replay", [](UILosePopup& popup) { popup.ReplayButtonClick(); }},
        // A second press while the fade runs is the same attempt.
        {"exit then replay", [](UILosePopup& popup) { popup.ExitButtonClick(); popup.ReplayButtonClick(); }},
    };
    StartRun();
    for (const Case& c : cases) {
        const int before = configure.life;
        ASSERT_TRUE(PlayLevel(1)) << c.name;
        UILosePopup* popup = Lose();
        ASSERT_NE(popup, nullptr) << c.name;
        c.leave(*popup);
        BackToMap();
        EXPECT_EQ(configure.life, before - 1) << c.name;
        EXPECT_EQ(StoredLives(), before - 1) << c.name << ": saved at once";
        configure.autoPopup = 0;
        // A replay starts the level again by itself; go back to the map.
        if (!OnMap()) {
            game->scenes().LoadScene(kMapSceneName);
            runner->RunFor(0.1);
        }
    }

    // Five more moves, then a win: no life is spent on this attempt.
    const int before = configure.life;
    OpenLevels(2);
    ASSERT_TRUE(PlayLevel(2));
    ASSERT_NE(Lose(), nullptr);
    UILosePopup::Continue(scene());
    runner->RunFor(0.5);
    EXPECT_EQ(PlayingBoard()->moveLeft, UILosePopup::kContinueMoves);
    game->scenes().LoadScene(kMapSceneName);
    BackToMap();
    EXPECT_EQ(configure.life, before);
}

TEST_F(GameSessionTest, QuittingALevelFromTheSettingsPopupCostsOneLifeOnceAMoveIsMade) {
    StartRun();
    ASSERT_TRUE(PlayLevel(1));
    OpenSettings()->GoToMap();
    BackToMap();
    ASSERT_TRUE(OnMap());
    EXPECT_EQ(configure.life, 5) << "leaving before the first move is free";

    ASSERT_TRUE(PlayLevel(1));
    MakeAMove();
    UISettingsPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    settings->GoToMap();
    settings->GoToMap();
    BackToMap();
    ASSERT_TRUE(OnMap());
    EXPECT_EQ(configure.life, 4);
    // The map's life bar counts down to the life given back.
    EXPECT_EQ(scene().Find("Canvas/TopBar/LifeBar/LifeButton/Heart/Lives")->GetComponent<Text>()->text, "4");

    ASSERT_TRUE(PlayLevel(1));
    MakeAMove();
    OpenSettings()->Replay();
    BackToMap();
    EXPECT_EQ(configure.life, 3);
    // The replay opens the level's start popup again on the map.
    ASSERT_NE(scene().Find("Canvas/LevelPopup(Clone)"), nullptr);
    EXPECT_EQ(scene().Find("Canvas/LevelPopup(Clone)/Title")->GetComponent<Text>()->text, "Level 1");
}

// The level takes what the map chose for it: its begin boosters once, the
// coins the settings give for stars; starting it marks the first play.
TEST_F(GameSessionTest, ALevelTakesItsBeginBoostersOnceAndTheGamesStarCoins) {
    configure.bonus1Star = 11;
    configure.bonus2Star = 22;
    configure.bonus3Star = 33;
    StartRun();
    GameData& data = *GameData::instance;
    data.SaveBooster(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, 3);
    data.SaveBooster(BOOSTER_TYPE::BEGIN_BOMB_BREAKER, 3);
    data.SaveBooster(BOOSTER_TYPE::BEGIN_FIVE_MOVES, 3);
    EXPECT_EQ(store->GetInt("firstTimePlay"), 0);
    // Chosen in the level's start popup.
    ASSERT_TRUE(PlayLevel(1, [this] { configure.beginRainbow = configure.beginBombBreaker = configure.beginFiveMoves = true; }));
    EXPECT_EQ(store->GetInt("firstTimePlay"), 1);
    EXPECT_FALSE(configure.beginRainbow || configure.beginBombBreaker || configure.beginFiveMoves);
    const Board& board = *PlayingBoard();
    EXPECT_EQ(board.moveLeft, board.Level().moves + 5);
    EXPECT_EQ(board.Settings().bonus1Star, 11);
    EXPECT_EQ(board.Settings().bonus3Star, 33);
    // The replay opens the level's start popup again, and play starts it.
    OpenSettings()->Replay();
    BackToMap();
    Press("Canvas/LevelPopup(Clone)/PlayButton");
    runner->RunFor(3.0);
    ASSERT_NE(PlayingBoard(), nullptr);
    EXPECT_EQ(PlayingBoard()->moveLeft, PlayingBoard()->Level().moves) << "no five moves the second time";
    EXPECT_EQ(data.GetBooster(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER), 2);
    EXPECT_EQ(data.GetBooster(BOOSTER_TYPE::BEGIN_BOMB_BREAKER), 2);
    EXPECT_EQ(data.GetBooster(BOOSTER_TYPE::BEGIN_FIVE_MOVES), 2);
}

TEST_F(GameSessionTest, WithoutLivesPlayOpensTheLifePopupWithTheLifeBarsCountdown) {
    // One life left, ten minutes into its countdown as the last run saved it.
    store->SetInt("string_life", 1);
    store->SetFloat("string_timer", 20 * 60);
    store->SetString("string_exit_date_time", NowText(clock));
    StartRun();
    OpenLevels(3);
    ASSERT_TRUE(PlayLevel(3));
    // Losing the last life and asking for a replay lands on the map, where
    // the level's popup opens by itself; play is refused.
    Lose()->ReplayButtonClick();
    BackToMap();
    ASSERT_TRUE(OnMap());
    EXPECT_EQ(configure.life, 0);
    ASSERT_NE(scene().Find("Canvas/LevelPopup(Clone)"), nullptr);
    Press("Canvas/LevelPopup(Clone)/PlayButton");
    runner->RunFor(1.0);
    EXPECT_TRUE(OnMap());
    EXPECT_EQ(levelsStarted, 1);
    EXPECT_EQ(MapMessage().rfind("No lives left", 0), 0u) << MapMessage();
    GameObject* lifePopup = scene().Find("Canvas/LifePopup(Clone)");
    ASSERT_NE(lifePopup, nullptr);
    // The popup's countdown is the life bar's, to the second.
    const std::string timer = scene().Find("Canvas/TopBar/LifeBar/LifeButton/Timer")->GetComponent<Text>()->text;
    EXPECT_EQ(lifePopup->FindChild("Countdown")->GetComponent<Text>()->text, "Next life in " + timer);
    EXPECT_EQ(timer.substr(0, 2), "19") << timer;

    // The life comes back while the game is in the background, and the
    // level starts.
    ClosePopup(scene(), "LifePopup(Clone)");
    ClosePopup(scene(), "LevelPopup(Clone)");
    runner->RunFor(1.0);
    session->Pause();
    clock.Advance(std::chrono::minutes(21));
    session->Resume();
    runner->RunFor(1.0);
    EXPECT_EQ(configure.life, 1);
    EXPECT_TRUE(PlayLevel(2));
}

TEST_F(GameSessionTest, ADamagedSaveIsToldOnTheFirstSceneOnly) {
    // Written before StartRun, because the session reads the save when it is made.
    testing::WriteBytes(dir.Path() / "cookie.dat", "not a save file");
    StartRun();
    GameObject* banner = scene().Find(std::string("Canvas/") + GameSession::kNoticeObjectName);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->FindChild("Text")->GetComponent<Text>()->text.empty());
    // Showing the banner uses the notice up, which is why later scenes have nothing left to tell.
    EXPECT_EQ(GameData::instance->LoadNotice().kind, LoadNoticeKind::None);

    // A touch takes it away; the next scenes never show it again.
    banner->GetComponent<AnimatedButton>()->OnPointerDown({});
    runner->RunFor(1.0);
    EXPECT_EQ(scene().Find(std::string("Canvas/") + GameSession::kNoticeObjectName), nullptr);
    ASSERT_TRUE(PlayLevel(1));
    EXPECT_EQ(scene().Find(std::string("Canvas/") + GameSession::kNoticeObjectName), nullptr);
}

TEST_F(GameSessionTest, AGoodSaveShowsNoNoticeAndTheBannerGoesByItself) {
    StartRun();
    EXPECT_EQ(scene().Find(std::string("Canvas/") + GameSession::kNoticeObjectName), nullptr);
    ShowNoticeBanner(scene(), "Your progress was restored from a backup");
    // Seven seconds without a touch are enough for the banner to leave by itself.
    runner->RunFor(7.0);
    EXPECT_EQ(scene().Find(std::string("Canvas/") + GameSession::kNoticeObjectName), nullptr);
}

TEST_F(GameSessionTest, FirstStartSwitchesSoundOnAndPlaysTheMusicAcrossScenes) {
    StartRun();
    // The fallback is 0, so reading 1 proves that the first start wrote the switches.
    EXPECT_EQ(store->GetInt("sound_on", 0), 1);
    EXPECT_EQ(store->GetInt("music_on", 0), 1);
    EXPECT_TRUE(backend.Audio().MusicPlaying());
    EXPECT_FLOAT_EQ(backend.Audio().MusicVolume(), 1.0f);
    ASSERT_TRUE(PlayLevel(1));
    EXPECT_NE(AudioManager::instance.Get(), nullptr);
    EXPECT_NE(BackgroundMusic::Instance.Get(), nullptr);
    EXPECT_TRUE(backend.Audio().MusicPlaying());
}

TEST_F(GameSessionTest, ASwapOnTheBoardIsHeard) {
    StartRun();
    ASSERT_TRUE(PlayLevel(1));
    // Forgets the sounds made on the way into the level, so that the swap is counted alone.
    backend.recorder().Clear();
    Board& board = *PlayingBoard();
    // The swap is tried with the board waiting for the player, not in the middle of another step.
    ASSERT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    Item* piece = nullptr;
    // Takes the first piece that has a piece to its right, so the test does not depend on how the
    // board was filled.
    for (int row = 0; row < 9 && !piece; ++row)
        for (int column = 0; column < 8 && !piece; ++column)
            if (Node* node = board.GetNode(row, column); node && node->item && board.GetNode(row, column + 1) &&
                                                         board.GetNode(row, column + 1)->item)
                piece = node->item;
    ASSERT_NE(piece, nullptr);
    // Marks the piece as being dragged, as a press would, before the direction is worked out.
    piece->drag = true;
    // The drag runs from the press point to the finger: a negative x moves right.
    board.SwapDirection(*piece, {-0.3f, 0.0f, 0.0f});
    runner->RunFor(3.0);
    EXPECT_EQ(backend.recorder().TimesPlayed("swap"), 1);
}

// Asks for sounds in one burst, with no game time between. Three crush requests give one sound,
// while two swaps are both heard. Operation names map to clips, a clip's own name plays as it
// stands, and an empty name plays nothing.
TEST_F(GameSessionTest, BoardSoundsByOperationKeepTheirLimitAndClipsPlayAsNamed) {
    StartRun();
    struct Case {
        std::vector<std::string> asked;
        std::vector<std::string> heard;
    } cases[] = {
        {{"CookieCrushAudio", "CookieCrushAudio", "CookieCrushAudio"}, {"cookieCrush"}},
        {{"SwapAudio", "SwapAudio"}, {"swap", "swap"}},
        {{"PopupEndGameBearAudio"}, {"UIPopupCompleted"}},
        {{"collectTarget", "UIPopupLose"}, {"collectTarget", "UIPopupLose"}},
        {{""}, {}},
    };
    for (const Case& c : cases) {
        runner->RunFor(1.0);  // past every limit
        backend.recorder().Clear();
        for (const std::string& sound : c.asked) session->boardAudio().Play(sound);
        EXPECT_EQ(backend.recorder().ClipsPlayed(), c.heard) << c.asked.front();
    }
    // The sound switch off silences the board too.
    store->SetInt("sound_on", 0);
    backend.recorder().Clear();
    session->boardAudio().Play("SwapAudio");
    EXPECT_TRUE(backend.recorder().ClipsPlayed().empty());
}

TEST_F(GameSessionTest, QuitSavesTheLivesAndTheExitMoment) {
    StartRun();
    ASSERT_TRUE(PlayLevel(1));
    MakeAMove();
    OpenSettings()->GoToMap();
    BackToMap();
    store->SetString("string_exit_date_time", "");
    clock.Advance(std::chrono::minutes(5));
    EndRun();
    Preferences reread(dir.Path() / "prefs.json");
    EXPECT_EQ(reread.GetInt("string_life", -1), 4);
    EXPECT_EQ(reread.GetString("string_exit_date_time", ""), NowText(clock));
    EXPECT_GT(reread.GetFloat("string_timer", 0), 0.0f);
}

}  // namespace
}  // namespace crumb
