/*
 * Plays small drawn boards in a headless game and checks that the scene objects BoardView makes
 * follow the board's state. Level turns letter pictures into a BoardLevel; Play starts a board
 * from it, adds the view and waits until a swap is accepted, so it must run before view is used.
 * Drag sends a press through the game's input, after which the tests run ticks and compare objects
 * with items, often through ExpectMirrored. Two plain tests at the end check canvas and camera
 * arithmetic without a scene.
 */
#include "board/Board.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "model/Configure.h"
#include "ui/AnimatedButton.h"
#include "screen/BoardCatalogue.h"
#include "screen/BoardView.h"
#include "screen/BoardTouches.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace crumb {
namespace {

// Boards drawn one character a cell: b g o p r y cookies, # a hole; a second
// picture gives waffle layers ('1'..'3').
BoardLevel Level(const std::vector<std::string>& pieces, const std::vector<std::string>& waffles = {}) {
    // The width comes from the first row, so the picture needs at least one row and the others
    // must match it; a waffle picture must cover the same cells.
    BoardLevel level;
    level.level = 50;
    level.row = static_cast<int>(pieces.size());
    level.column = static_cast<int>(pieces[0].size());
    level.moves = 10;
    level.usingColors = {1, 2, 3, 4, 5, 6};
    level.cookieWeight = {1, 1, 1, 1, 1, 1};
    level.SetTarget(1, {TARGET_TYPE::COOKIE, 30, 5});
    const std::string colours = "bgopry";
    for (int i = 0; i < level.row; ++i) {
        for (int j = 0; j < level.column; ++j) {
            const char c = pieces[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            const auto colour = colours.find(c);
            level.tileLayerData.push_back(c == '#' ? TILE_TYPE::NONE : TILE_TYPE::LIGHT_TILE);
            // A letter's place in colours gives its type: 'b' is 3 + 4 * 0 = 3 and 'r' is 3 + 4 *
            // 4 = 19. A character outside the six letters, such as '#', leaves the cell without an
            // item.
            level.itemLayerData.push_back(colour == std::string::npos
                                              ? ITEM_TYPE::NONE
                                              : static_cast<ITEM_TYPE>(3 + 4 * static_cast<int>(colour)));
            const char w = waffles.empty() ? '.' : waffles[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            level.waffleLayerData.push_back(w >= '1' && w <= '3' ? static_cast<WAFFLE_TYPE>(w - '0') : WAFFLE_TYPE::NONE);
            level.cageLayerData.push_back(CAGE_TYPE::NONE);
        }
    }
    return level;
}

// A headless play scene: the catalogue, the touch router, a board on the
// "Board" object and its view.
class BoardViewTest : public ::testing::Test {
protected:
    // The order of these members matters: game is built on backend, and runner and router on game.
    // Destruction runs backwards, so touches goes before the board it refers to.
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, true};
    Random random{11};
    TouchRouter router{game};
    std::unique_ptr<Board> board;
    std::unique_ptr<BoardTouches> touches;
    // Set by Play and owned by its scene object, so it is stale once the scene is cleared.
    BoardView* view = nullptr;

    // The scene goes while the game's frame loop it leaves still exists.
    void TearDown() override { game.scene().DestroyAllExceptPersistent(); }

    void Play(const BoardLevel& level, BoardSettings settings = {}) {
        RegisterBoardCatalogue(game.resources(), game.effects());
        router.Attach();
        board = std::make_unique<Board>(game, level, settings, random);
        touches = std::make_unique<BoardTouches>(*board);
        router.SetWorldTarget(touches.get());
        board->Start();
        GameObject* object = game.scene().CreateObject("Board");
        view = object->AddComponent<BoardView>(board.get());
        ASSERT_TRUE(runner.RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, 10.0));
    }

    GameObject& Cell(int index) { return *view->NodeObject(index); }
    // Turns a null object into a null sprite, so a check for no picture holds for a missing child
    // as well as for one without a renderer.
    static const SpriteRenderer* Sprite(const GameObject* object) {
        return object ? object->GetComponent<SpriteRenderer>() : nullptr;
    }

    // The mouse, in screen pixels, through the game's input as the window gives it.
    void Drag(int i, int j, int toI, int toJ) {
        // The node's local position is taken as a world position, which fits while the board
        // object stands at the origin.
        const Vec2 from = game.camera().WorldToScreen(board->NodeLocalPosition(i, j));
        const Vec2 to = game.camera().WorldToScreen(board->NodeLocalPosition(toI, toJ));
        const Tick now = game.time().tick();
        game.input().Queue(now, TouchPhase::Down, from);
        game.input().Queue(now + 1, TouchPhase::Move, to);
        game.input().Queue(now + 2, TouchPhase::Up, to);
        runner.RunTicks(3);
    }

    // Every piece on the board is shown where the board has it, with its picture.
    void ExpectMirrored() {
        for (const Node& node : board->nodes) {
            if (!node.item) continue;
            // The lookup goes by item and not by cell, so the parent check below shows that a
            // fallen piece now hangs under its new cell.
            const GameObject* shown = view->PieceObject(*node.item);
            ASSERT_NE(shown, nullptr) << "cell " << node.OrderOnBoard();
            EXPECT_EQ(shown->name(), "Item");
            EXPECT_EQ(shown->parent(), view->NodeObject(node.OrderOnBoard()));
            EXPECT_EQ(Sprite(shown)->picture, Configure::ItemPrefab(node.item->type));
            const Vec3 at = node.item->Position();
            EXPECT_NEAR(shown->WorldPosition().x, at.x, 1e-4f);
            EXPECT_NEAR(shown->WorldPosition().y, at.y, 1e-4f);
        }
    }
};

// Cells count row by row. On this 3 by 4 board the hole at (0, 3) is cell 3 and the waffle at (1,
// 1) is cell 1 * 4 + 1 = 5.
TEST_F(BoardViewTest, EveryCellGetsItsObjectsNamedAndLayeredAsTheRulesSay) {
    Play(Level({"bgb#",
                "gbgb",
                "ogog"},
               {"....",
                ".2..",
                "...."}));
    EXPECT_EQ(Cell(0).name(), "Node 0");
    EXPECT_EQ(Cell(11).name(), "Node 11");

    // A corner cell: a tile framed on its open sides, a piece, a mask.
    GameObject* tile = Cell(0).FindChild("Tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(Sprite(tile)->sortingLayerName, kTileLayer);
    EXPECT_NE(tile->FindChild("top_left_corner_top"), nullptr);
    EXPECT_NE(tile->FindChild("left_top_corner_left"), nullptr);
    EXPECT_NE(Cell(0).FindChild("Mask"), nullptr);
    const GameObject* piece = Cell(0).FindChild("Item");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(Sprite(piece)->sortingLayerName, kItemLayer);
    EXPECT_FLOAT_EQ(Sprite(piece)->size.x, 0.96f);

    // The cell next to the hole is framed towards it; the hole has nothing.
    EXPECT_NE(Cell(2).FindChild("Tile/right_top_corner_bottom_bevel"), nullptr);
    EXPECT_EQ(Cell(3).FindChild("Item"), nullptr);
    EXPECT_EQ(Cell(3).FindChild("Mask"), nullptr);
    EXPECT_EQ(Sprite(Cell(3).FindChild("Tile")), nullptr);

    const GameObject* waffle = Cell(5).FindChild("Waffle");
    ASSERT_NE(waffle, nullptr);
    EXPECT_EQ(Sprite(waffle)->picture, Configure::WafflePath(2));
    EXPECT_EQ(Sprite(waffle)->sortingLayerName, kWaffleLayer);
    ExpectMirrored();
}

// The swap turns row 0 from b r r g o into r r r g o, and row 1 then starts b g b, so the match is
// cells 0 to 2.
TEST_F(BoardViewTest, AMouseSwapIsFollowedThroughTheCascadeAndTheRefill) {
    // Red (1,0) up onto (0,0) lines up three reds in row 0 over a waffle.
    Play(Level({"brrgo",
                "rgbob",
                "gobgy"},
               {"1....",
                ".....",
                "....."}));
    const std::size_t objectsBefore = game.scene().objectCount();
    Drag(1, 0, 0, 0);
    ASSERT_TRUE(runner.RunUntil([&] { return board->destroyingItems > 0; }, 2.0));
    // Six ticks into the breaking the pieces must be caught in the middle of shrinking, since the
    // scale is expected strictly between 0 and 1.
    runner.RunTicks(6);
    const Item* shrinking = board->nodes[1].item;
    ASSERT_NE(shrinking, nullptr);
    const GameObject* shown = view->PieceObject(*shrinking);
    ASSERT_NE(shown, nullptr);
    EXPECT_LT(shown->transform().localScale.x, 1.0f);
    EXPECT_GT(shown->transform().localScale.x, 0.0f);

    ASSERT_TRUE(runner.RunUntil([&] { return board->Idle(); }, 20.0));
    // Ten moves less the one swap: matches made by the cascade cost nothing.
    EXPECT_EQ(board->moveLeft, 9);
    EXPECT_EQ(Cell(0).FindChild("Waffle"), nullptr) << "the waffle broke with the piece over it";
    ExpectMirrored();
    // The red copies flew to their icon and are put away.
    EXPECT_TRUE(view->FlyingObjects().empty());

    // Idle frames make nothing new: the objects are reused.
    runner.RunTicks(120);
    const std::size_t objectsAfter = game.scene().objectCount();
    game.Frame();
    EXPECT_EQ(game.scene().objectCount(), objectsAfter);
    EXPECT_LE(objectsAfter, objectsBefore + 3 + 6) << "three new pieces and a few effects at most";
}

// The place of the Down decides who gets the whole touch. Both drags cross the same covered cell,
// one ending there and the other starting there.
TEST_F(BoardViewTest, ATouchOnTheInterfaceNeverReachesTheBoard) {
    Play(Level({"brrgo",
                "rgbob",
                "gobgy"}));
    GameObject& canvas = FindOrCreateCanvas(game.scene());
    // A panel over the board's first cell, with a button on its left half.
    const Vec2 cell = game.camera().WorldToScreen(board->NodeLocalPosition(0, 0));
    // Screen pixels count from the top left with y down, the canvas from its centre with y up and
    // in its own scale, so the cell's point must be converted.
    const Vec2 at = ScreenToCanvas(cell, backend.Screen(), 0.5f);
    GameObject* panel = game.scene().CreateObject("Panel", &canvas);
    panel->transform().localPosition = {at.x, at.y, 0};
    panel->AddComponent<Image>()->size = {60, 60};
    GameObject* buttonObject = game.scene().CreateObject("Button", panel);
    buttonObject->AddComponent<Image>()->size = {20, 20};
    int presses = 0;
    buttonObject->AddComponent<AnimatedButton>()->AddListener([&] { ++presses; });

    const auto before = board->moveLeft;
    Drag(1, 0, 0, 0);  // ends on the panel, but began on the board: a swap
    runner.RunUntil([&] { return board->Idle(); }, 20.0);
    EXPECT_EQ(board->moveLeft, before - 1);

    Drag(0, 0, 1, 0);  // begins on the button: pressed, no swap
    runner.RunFor(0.5);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(board->moveLeft, before - 1);
    EXPECT_FALSE(board->lockSwap);
}

BoardSettings WithHints() {
    BoardSettings settings;
    settings.showHint = true;
    settings.hintDelay = 0.5f;
    return settings;
}

TEST_F(BoardViewTest, TheHintShakesThePiecesAsTheBoardTurnsThem) {
    Play(Level({"brrgo",
                "rgbob",
                "gobgy"}),
         WithHints());
    // The order of the conditions matters: the list may be empty and a reference may hold no item,
    // so both are ruled out before shakeBegin is read.
    ASSERT_TRUE(runner.RunUntil([&] { return !board->hintItems.empty() && board->hintItems[0].Get() &&
                                             board->hintItems[0].Get()->shakeBegin >= 0; },
                                5.0));
    float widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        runner.RunTicks(1);
        view->Sync();  // the headless runner draws only on ticks with work
        for (const ItemRef& ref : board->hintItems) {
            const Item* piece = ref.Get();
            ASSERT_NE(piece, nullptr);
            const float shown = view->PieceObject(*piece)->transform().localRotationZ;
            EXPECT_FLOAT_EQ(shown, piece->RotationAt(board->Now()));
            // Keeps the largest turn in either direction; the comparison above would also pass if
            // both sides stayed at 0.
            widest = std::max(widest, std::abs(shown));
        }
    }
    EXPECT_GT(widest, 5.0f) << "the shake is seen";

    // A swap stops the shake: every piece comes back to rest.
    Drag(1, 0, 0, 0);
    ASSERT_TRUE(runner.RunUntil([&] { return board->destroyingItems > 0; }, 2.0));
    runner.RunFor(0.3);
    for (const Node& node : board->nodes)
        if (node.item && view->PieceObject(*node.item)) {
            EXPECT_FLOAT_EQ(view->PieceObject(*node.item)->transform().localRotationZ, 0.0f);
        }
}

TEST_F(BoardViewTest, ADeadBoardSlidesOutOfViewAndBackWhileItIsRecoloured) {
    Play(Level({"bgob",
                "gobg",
                "obgo",
                "bgob"}),
         WithHints());
    // A dealt board always has a move; recolour it into one where no line is
    // a swap away (b g o: colours 1 2 3), and look for a hint.
    ASSERT_TRUE(runner.RunUntil([&] { return !board->lockSwap; }, 10.0));
    // Sixteen letters in row order, read with node.i * 4 + node.j: node (1, 2) reads index 6, an
    // 'o', and gets colour 1 + 2 = 3.
    const std::string dead = "bgbg"
                             "ogob"
                             "bboo"
                             "obgb";
    for (Node& node : board->nodes) {
        node.item->SetColor(1 + static_cast<int>(std::string("bgo").find(dead[static_cast<std::size_t>(node.i * 4 + node.j)])));
        node.item->ChangeSpriteAndType(node.item->color);
    }
    // Stops the test if the recoloured board still has a move, since the slide needs a board
    // without one.
    ASSERT_FALSE(board->FindHint());
    board->hintItems.clear();
    board->Hint();
    GameObject& shown = view->gameObject();
    ASSERT_TRUE(runner.RunUntil([&] { return board->OffsetX() < -1.0f; }, 10.0));
    float farthest = 0.0f;
    // If the board had already left this state, the loop would not run and farthest would stay 0,
    // failing the check below. The tick that ends the state is still followed by a Sync, so the
    // object ends at the final offset.
    while (board->state == GAME_STATE::NO_MATCHES_REGENERATING) {
        runner.RunTicks(1);
        view->Sync();
        EXPECT_FLOAT_EQ(shown.transform().localPosition.x, board->OffsetX());
        farthest = std::min(farthest, shown.transform().localPosition.x);
    }
    EXPECT_LT(farthest, -4.0f) << "the board leaves the screen";
    EXPECT_FLOAT_EQ(shown.transform().localPosition.x, 0.0f);
    // Pieces may still break or fall after the slide, so both counts must reach 0 before objects
    // and items are compared.
    ASSERT_TRUE(runner.RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap &&
                                             board->destroyingItems == 0 && board->droppingItems == 0; },
                                20.0));
    ExpectMirrored();
}

// At a weight of 0.5 the scale is the square root of the width ratio times the height ratio. A 360
// x 640 screen gives sqrt(0.5 * 0.5) = 0.5, so its bottom right corner, 180 right of and 320 below
// the centre, lands at (360, -640).
TEST(ScreenToCanvas, TheReferenceCanvasIsFittedHalfByWidthHalfByHeight) {
    struct Case {
        ScreenSize screen;
        Vec2 pixel;
        Vec2 canvas;
    };
    for (const Case& c : {
             Case{{720, 1280}, {360, 640}, {0, 0}},
             Case{{720, 1280}, {0, 0}, {-360, 640}},
             Case{{360, 640}, {360, 640}, {360, -640}},
             // Twice as wide as the reference: the scale is sqrt(2), not 2.
             Case{{1440, 1280}, {1440, 640}, {720 / 1.41421356f, 0}},
         }) {
        const Vec2 point = ScreenToCanvas(c.pixel, c.screen, 0.5f);
        EXPECT_NEAR(point.x, c.canvas.x, 0.01f);
        EXPECT_NEAR(point.y, c.canvas.y, 0.01f);
    }
}

TEST(BoardCameraFit, TheWholeBoardWidthShowsOnEveryWindowShape) {
    for (const ScreenSize screen : {ScreenSize{405, 720}, ScreenSize{1280, 720}, ScreenSize{400, 760},
                                    ScreenSize{360, 780}, ScreenSize{300, 1000}}) {
        const float size = BoardView::FittedOrthographicSize(9, screen.width, screen.height);
        const float halfWidth = size * static_cast<float>(screen.width) / static_cast<float>(screen.height);
        EXPECT_GE(halfWidth, 4 * 0.96f + 0.6f) << screen.width << " x " << screen.height;
        EXPECT_GE(size, 8.0f);
    }
}

}  // namespace
}  // namespace crumb
