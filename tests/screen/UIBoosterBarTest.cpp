/*
 * Drives the booster bar as a player would, with presses on its buttons and taps on board cells,
 * and checks the board's active booster, the marks and the saved stocks. Play builds the scene,
 * giving the board the popups and the stocks and giving the bar the board and the popups. The
 * tests save their stocks first, then call Play, then press. PressButton and TapCell both go
 * through Tap, so input takes the router's path to the interface or to the board.
 */
#include "tests/progress/ProgressTesting.h"

#include "app/ProgressResults.h"
#include "board/Board.h"
#include "board/Booster.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "ui/AnimatedButton.h"
#include "screen/BoardCatalogue.h"
#include "screen/BoardView.h"
#include "screen/BoardTouches.h"
#include "ui/TouchRouter.h"
#include "screen/UIBoosterBar.h"
#include "ui/UICanvas.h"
#include "screen/UIHud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace crumb {
namespace {

// In the order the buttons stand from the left; the level test relies on it when it counts shown
// buttons.
constexpr BOOSTER_TYPE kBar[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
                                 BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER};

// Boards drawn one character a cell: b g o p r y cookies.
BoardLevel Level(int number, const std::vector<std::string>& pieces) {
    // Each character must be one of the six letters, because the result of find is used unchecked:
    // 'o' at index 2 gives type 3 + 4 * 2 = 11. These boards have no holes.
    BoardLevel level;
    level.level = number;
    level.row = static_cast<int>(pieces.size());
    level.column = static_cast<int>(pieces[0].size());
    level.moves = 10;
    level.usingColors = {1, 2, 3, 4, 5, 6};
    level.cookieWeight = {1, 1, 1, 1, 1, 1};
    level.SetTarget(1, {TARGET_TYPE::SCORE, 100000, 0});
    const std::string colours = "bgopry";
    for (const std::string& line : pieces) {
        for (const char c : line) {
            level.tileLayerData.push_back(TILE_TYPE::LIGHT_TILE);
            level.itemLayerData.push_back(static_cast<ITEM_TYPE>(3 + 4 * static_cast<int>(colours.find(c))));
            level.waffleLayerData.push_back(WAFFLE_TYPE::NONE);
            level.cageLayerData.push_back(CAGE_TYPE::NONE);
        }
    }
    return level;
}

// A headless play scene with the level screen's popups, a player's stocks,
// the board, its bar and its view, touched through the game's input.
class BoosterBarScreen : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, true};
    Random random{5};
    TouchRouter router{game};
    // The order matters: data is built from dir's path and progress points at data. The board,
    // declared later, is destroyed before the stocks it was given.
    testing::TempDir dir;
    GameData data{dir.Path(), Settings()};
    ProgressResults progress{&data, {}};
    std::unique_ptr<UIPopups> popups;
    std::unique_ptr<Board> board;
    std::unique_ptr<BoardTouches> touches;
    UIBoosterBar* bar = nullptr;
    BoardView* view = nullptr;

    // The scene goes while the board its bar acts on still stands.
    ~BoosterBarScreen() override { game.scene().DestroyAllExceptPersistent(); }

    // The canvas and the popups come before the board, whose services point at them, and the board
    // comes before the bar and the view, which are built on it.
    void Play(const BoardLevel& level, BoardSettings settings = {}) {
        RegisterBoardCatalogue(game.resources(), game.effects());
        FindOrCreateCanvas(game.scene());
        router.Attach();
        popups = std::make_unique<UIPopups>(game.scene());
        BoardServices services;
        services.popups = popups.get();
        services.stocks = &progress;
        board = std::make_unique<Board>(game, level, settings, random, services);
        touches = std::make_unique<BoardTouches>(*board);
        router.SetWorldTarget(touches.get());
        board->Start();
        GameObject* object = game.scene().CreateObject("Board");
        bar = object->AddComponent<UIBoosterBar>(board.get(), popups.get());
        view = object->AddComponent<BoardView>(board.get());
        ASSERT_TRUE(runner.RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, 10.0));
    }

    void Tap(Vec2 screen) {
        const Tick now = game.time().tick();
        game.input().Queue(now, TouchPhase::Down, screen);
        game.input().Queue(now + 1, TouchPhase::Up, screen);
        runner.RunTicks(2);
    }
    // A press on the button's picture where the player sees it, then the
    // press animation's delay.
    void PressButton(BOOSTER_TYPE type) {
        const GameObject* button = bar->ButtonObject(type);
        ASSERT_NE(button, nullptr);
        const Vec3 at = button->WorldPosition();
        const ScreenSize screen = backend.Screen();
        // The canvas is fitted half by width, half by height, centre origin, y up.
        const float scale = std::sqrt(static_cast<float>(screen.width) / kCanvasReference.x *
                                      static_cast<float>(screen.height) / kCanvasReference.y);
        // This undoes the canvas fitting: the canvas point is scaled, added to the screen's centre
        // and flipped in y. At a scale of 1 a button at (100, -500) is tapped 100 pixels right of
        // the centre and 500 below it.
        Tap({static_cast<float>(screen.width) * 0.5f + at.x * scale,
             static_cast<float>(screen.height) * 0.5f - at.y * scale});
        runner.RunFor(0.2);
    }
    void TapCell(int i, int j) {
        Tap(game.camera().WorldToScreen(board->NodeLocalPosition(i, j)));
        runner.RunFor(0.05);
    }
    bool Shown(BOOSTER_TYPE type) const {
        const GameObject* button = bar->ButtonObject(type);
        // A button that doesn't exist counts as not shown, and so does one whose parent is
        // switched off, since activity is asked for the whole chain.
        return button && button->activeInHierarchy();
    }
    bool Marked(BOOSTER_TYPE type) const {
        const GameObject* mark = bar->ActiveMark(type);
        return mark && mark->activeInHierarchy();
    }
    bool Pressable(BOOSTER_TYPE type) const {
        const GameObject* button = bar->ButtonObject(type);
        // Being visible is not enough here: a greyed button is still shown but not interactable.
        return button && button->GetComponent<AnimatedButton>()->interactable;
    }
};

// One fresh play scene per case of a table.
class OneScreen : public BoosterBarScreen {
public:
    using BoosterBarScreen::bar;
    using BoosterBarScreen::data;
    using BoosterBarScreen::game;
    using BoosterBarScreen::Play;
    using BoosterBarScreen::Shown;
    // An empty body makes the fixture a complete class, so a plain test can create one by hand for
    // each case. Such an object gets no SetUp or TearDown call from the test runner; its scene is
    // cleared by the base destructor.
    void TestBody() override {}
};

TEST(BoosterBarScreenLevels, TheBarShowsTheButtonsTheLevelHasReachedWithTheirStocks) {
    struct Case {
        int level;
        int shown;  // buttons shown from the left
    };
    // The neighbouring pairs pin two limits: the first button is missing at 6 and there at 7, and
    // the fifth is missing at 24 and there at 25.
    for (const Case c : {Case{6, 0}, Case{7, 1}, Case{14, 2}, Case{17, 3}, Case{24, 4}, Case{25, 5}}) {
        SCOPED_TRACE(c.level);
        OneScreen s;
        auto& data = s.data;
        auto& game = s.game;
        auto& bar = s.bar;
        auto Shown = [&](BOOSTER_TYPE type) { return s.Shown(type); };
        data.SaveBooster(BOOSTER_TYPE::ROW_BREAKER, 4);
        data.SaveBooster(BOOSTER_TYPE::OVEN_BREAKER, 0);
        s.Play(Level(c.level, {"bgo", "gob", "obg"}));
        const GameObject* whole = game.scene().Find(std::string(kCanvasName) + "/" + UIBoosterBar::kObjectName);
        EXPECT_EQ(whole != nullptr, c.shown > 0) << "no bar before the first booster";
        for (int k = 0; k < 5; ++k) EXPECT_EQ(Shown(kBar[k]), k < c.shown) << "button " << k;
        // The row breaker is the second button, so its amount can be read once two are shown.
        if (c.shown >= 2) {
            EXPECT_EQ(bar->AmountText(BOOSTER_TYPE::ROW_BREAKER)->text, "4");
        }
        if (c.shown == 5) {
            // An empty stock shows the plus that offers to buy.
            EXPECT_NE(bar->ButtonObject(BOOSTER_TYPE::OVEN_BREAKER)->FindChild("Plus"), nullptr);
            EXPECT_TRUE(bar->ButtonObject(BOOSTER_TYPE::OVEN_BREAKER)->FindChild("Plus")->activeSelf());
            // The plus takes the place of the badge, so an empty stock must not show both.
            EXPECT_FALSE(bar->ButtonObject(BOOSTER_TYPE::OVEN_BREAKER)->FindChild("Badge")->activeSelf());
        }
    }
}

TEST_F(BoosterBarScreen, APressActivatesTheBoosterAndATouchOnTheBoardSpendsIt) {
    data.SaveBooster(BOOSTER_TYPE::SINGLE_BREAKER, 2);
    data.SaveBooster(BOOSTER_TYPE::ROW_BREAKER, 3);
    Play(Level(25, {"bgo",
                    "gob",
                    "obg"}));
    PressButton(BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_TRUE(Marked(BOOSTER_TYPE::SINGLE_BREAKER));
    // The active button stays pressable while the others are greyed, because a second press on it
    // is how the booster is cancelled.
    EXPECT_TRUE(Pressable(BOOSTER_TYPE::SINGLE_BREAKER));
    for (const BOOSTER_TYPE other : {BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER})
        EXPECT_FALSE(Pressable(other));

    // A press on a greyed button does nothing.
    PressButton(BOOSTER_TYPE::ROW_BREAKER);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);

    const int movesBefore = board->moveLeft;
    TapCell(1, 1);
    // The stock and the amount text are read after the board has come to rest, with the booster
    // used up.
    ASSERT_TRUE(runner.RunUntil([&] { return board->Idle(); }, 20.0));
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(data.GetBooster(BOOSTER_TYPE::SINGLE_BREAKER), 1);
    EXPECT_EQ(bar->AmountText(BOOSTER_TYPE::SINGLE_BREAKER)->text, "1");
    EXPECT_FALSE(Marked(BOOSTER_TYPE::SINGLE_BREAKER));
    EXPECT_TRUE(Pressable(BOOSTER_TYPE::ROW_BREAKER));
    EXPECT_EQ(board->moveLeft, movesBefore) << "a booster takes no move";
}

// Level 15 already has the column button, or the first press could not activate it. The second
// press must undo everything but the stock, which stays at 1.
TEST_F(BoosterBarScreen, PressingTheActiveButtonAgainCancelsWithoutSpending) {
    data.SaveBooster(BOOSTER_TYPE::COLUMN_BREAKER, 1);
    Play(Level(15, {"bgo", "gob", "obg"}));
    PressButton(BOOSTER_TYPE::COLUMN_BREAKER);
    ASSERT_EQ(board->booster, BOOSTER_TYPE::COLUMN_BREAKER);
    PressButton(BOOSTER_TYPE::COLUMN_BREAKER);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_FALSE(Marked(BOOSTER_TYPE::COLUMN_BREAKER));
    EXPECT_TRUE(Pressable(BOOSTER_TYPE::SINGLE_BREAKER));
    EXPECT_EQ(data.GetBooster(BOOSTER_TYPE::COLUMN_BREAKER), 1);
}

// The purchase popup does not exist in this build of the screen: an empty
// stock must not leave the board waiting for it forever.
TEST_F(BoosterBarScreen, AnEmptyStockWithoutAPurchasePopupLeavesTheBoardPlayable) {
    data.SaveBooster(BOOSTER_TYPE::SINGLE_BREAKER, 0);
    Play(Level(7, {"bgo", "gob", "obg"}));
    // The press finds a stock of 0, so no booster becomes active, and the board must be back to
    // waiting for a swap by the time the press delay is over.
    PressButton(BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
}

TEST_F(BoosterBarScreen, TheOvensChosenCellIsMarkedUntilTheChoiceIsTakenBack) {
    data.SaveBooster(BOOSTER_TYPE::OVEN_BREAKER, 1);
    Play(Level(25, {"bgo", "gob", "obg"}));
    PressButton(BOOSTER_TYPE::OVEN_BREAKER);
    ASSERT_EQ(board->booster, BOOSTER_TYPE::OVEN_BREAKER);
    // Cell 4 is (1, 1), as 1 * 3 + 1 = 4. The child is looked up afresh on each call, so it can be
    // found after the first tap; the second tap on the same cell switches it off but leaves the
    // object there.
    auto mark = [&] { return view->NodeObject(4)->FindChild("Booster Active"); };
    TapCell(1, 1);
    ASSERT_NE(mark(), nullptr);
    EXPECT_TRUE(mark()->activeSelf());
    EXPECT_EQ(mark()->GetComponent<SpriteRenderer>()->picture, Configure::BoosterActive());
    TapCell(1, 1);
    EXPECT_FALSE(mark()->activeSelf());
    EXPECT_EQ(data.GetBooster(BOOSTER_TYPE::OVEN_BREAKER), 1);
}

}  // namespace
}  // namespace crumb
