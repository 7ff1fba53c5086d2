#include "tests/board/BoardPicture.h"
#include "tests/board/BoardTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crumb::test {
namespace {

// 'L' a blue rock candy, 'K' a red one (both drawn 'K' in the result).
const std::map<char, ITEM_TYPE> kRockCandy = {{'L', ITEM_TYPE::ROCK_CANDY_1}, {'K', ITEM_TYPE::ROCK_CANDY_5}};

TEST(BoardObstacles, ABreakingPieceHitsOnlyTheNeighboursItMay) {
    struct Case {
        const char* name;
        char centre;
        GAME_STATE state;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        // Marshmallow and chocolate go by any piece; rock candy only by its colour.
        {"red cookie", 'r', GAME_STATE::WAITING_USER_SWAP, {"gKg", "___", "g1g"}},
        {"blue cookie", 'b', GAME_STATE::WAITING_USER_SWAP, {"g_g", "__K", "g1g"}},
        // Obstacles do not chain.
        {"marshmallow", 'm', GAME_STATE::WAITING_USER_SWAP, {"gKg", "m_K", "g2g"}},
        {"chocolate", '3', GAME_STATE::WAITING_USER_SWAP, {"gKg", "m2K", "g2g"}},
        // The end-of-level bonus breaks no obstacle by neighbourhood.
        {"during the bonus", 'r', GAME_STATE::PRE_WIN_AUTO_PLAYING, {"gKg", "m_K", "g2g"}},
    };
    for (const Case& c : cases) {
        const std::string middle = std::string("m") + c.centre + "K";
        BoardFixture f(LevelFromPicture({"gLg", middle.c_str(), "g2g"}, {}, kRockCandy));
        Board& board = f.Ready();
        BoardTesting::PutInState(board, c.state);
        board.Destroy(*board.GetNode(1, 1)->item, false);
        f.RunFor(1.0f);
        EXPECT_EQ(f.Picture(), c.after) << c.name;
    }
}

TEST(BoardObstacles, APieceOnAnEdgeHitsNothingOnTheFarSideOfTheBoard) {
    // The cells read in board order run on from one row's end to the next
    // row's start: a marshmallow there is no neighbour, the one beside is.
    struct Case {
        const char* name;
        std::vector<std::string> before;
        int i, j;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"top right", {"gbr", "mgm", "bgb"}, 0, 2, {"gb_", "mg_", "bgb"}},
        {"left edge", {"gbm", "rgb", "mbg"}, 1, 0, {"gbm", "_gb", "_bg"}},
        {"right edge", {"gbg", "bgr", "mbm"}, 1, 2, {"gbg", "bg_", "mb_"}},
        {"bottom left", {"gbg", "bgm", "rmb"}, 2, 0, {"gbg", "bgm", "__b"}},
    };
    for (const Case& c : cases) {
        BoardFixture f(LevelFromPicture(c.before));
        Board& board = f.Ready();
        board.Destroy(*board.GetNode(c.i, c.j)->item, false);
        f.RunFor(1.0f);
        EXPECT_EQ(f.Picture(), c.after) << c.name;
    }
}

TEST(BoardObstacles, TheHitsGoKindByKindNotCellByCell) {
    // Around a red cookie: red rock candy on top, chocolate right, marshmallows
    // below and left. Marshmallows break first, then chocolate, then rock candy.
    BoardFixture f(LevelFromPicture({"gKg", "mr3", "gmg"}, {}, kRockCandy));
    Board& board = f.Ready();
    board.Destroy(*board.GetNode(1, 1)->item, false);
    f.RunFor(1.0f);
    std::vector<std::string> explosions;
    for (const std::string& sound : f.recorder.sounds)
        if (sound.ends_with("ExplodeAudio") || sound == "CookieCrushAudio") explosions.push_back(sound);
    EXPECT_EQ(explosions, (std::vector<std::string>{"CookieCrushAudio", "MarshmallowExplodeAudio",
                                                    "MarshmallowExplodeAudio", "ChocolateExplodeAudio",
                                                    "RockCandyExplodeAudio"}));
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{"g_g", "__2", "g_g"}));
}

TEST(BoardObstacles, EveryHitTakesOneChocolateLayerAndCountsIt) {
    auto level = LevelFromPicture({"b6g"});
    level.SetTarget(1, {TARGET_TYPE::CHOCOLATE, 6, 0});
    BoardFixture f(level);
    Board& board = f.Ready();
    for (int hit = 1; hit <= 6; ++hit) {
        Item* chocolate = board.GetNode(0, 1)->item;
        ASSERT_NE(chocolate, nullptr) << hit;
        EXPECT_EQ(ChocolateLayers(chocolate->type), 7 - hit);
        board.Destroy(*chocolate, false);
        f.RunFor(0.3f);
        EXPECT_EQ(board.target1Left, 6 - hit);
    }
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{"b_g"}));
}

TEST(BoardObstacles, ObstaclesMadeDuringPlayAreHitLikeTheFirstOnes) {
    // The layer a hit leaves behind is a new piece, and the next neighbour hits it again.
    BoardFixture f(LevelFromPicture({"r3r", "gmr"}));
    Board& board = f.Ready();
    board.Destroy(*board.GetNode(0, 0)->item, false);
    f.RunFor(1.0f);
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{"_2r", "gmr"}));
    board.Destroy(*board.GetNode(0, 2)->item, false);
    f.RunFor(1.0f);
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{"_1_", "gmr"}));
    // With every obstacle gone, one that enters afterwards is still hit.
    board.Destroy(*board.GetNode(0, 1)->item, false);
    board.Destroy(*board.GetNode(1, 1)->item, false);
    f.RunFor(1.0f);
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{"___", "g_r"}));
    board.GetNode(0, 2)->InstantiateItem(ITEM_TYPE::MARSHMALLOW);
    board.Destroy(*board.GetNode(1, 2)->item, false);
    f.RunFor(1.0f);
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{"___", "g__"}));
}

int Count(const Board& board, ItemGroup group, int row = -1, int column = -1) {
    int n = 0;
    for (const Node& node : board.nodes)
        if (node.item && GroupOf(node.item->type) == group && (row < 0 || node.i == row) &&
            (column < 0 || node.j == column))
            ++n;
    return n;
}

TEST(BoardRefill, AtMostOneMarshmallowEntersPerPass) {
    int passesWithOne = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        auto level = LevelFromPicture({"_____", "_____"});
        level.SetTarget(1, {TARGET_TYPE::MARSHMALLOW, 5, 0});
        level.marshmallowMoreThanTarget = 3;
        BoardFixture f(level, {}, seed);
        Board& board = f.Ready();
        board.Drop();
        const int made = Count(board, ItemGroup::MARSHMALLOW);
        ASSERT_LE(made, 1) << seed;
        passesWithOne += made;
    }
    // Each pass makes one with probability 1 - 2^-10: nearly always.
    EXPECT_GT(passesWithOne, 50);
}

TEST(BoardRefill, NoMarshmallowOnceEnoughStandOnTheBoard) {
    auto level = LevelFromPicture({"mm___", "_____"});
    level.SetTarget(1, {TARGET_TYPE::MARSHMALLOW, 1, 0});
    level.marshmallowMoreThanTarget = 1;  // 1 open + 1 more = the 2 already there
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        BoardFixture f(level, {}, seed);
        Board& board = f.Ready();
        board.Drop();
        EXPECT_EQ(Count(board, ItemGroup::MARSHMALLOW), 2) << seed;
    }
}

TEST(BoardRefill, CollectiblesEnterTheTopRowOfTheGenerateColumns) {
    struct Case {
        std::vector<int> markers;
        bool column0, column1;
    };
    for (const Case& c : {Case{{1}, false, true}, Case{{}, true, true}}) {
        int inColumn[2] = {0, 0};
        const int seeds = 80;
        for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
            auto level = LevelFromPicture({"__", "__"});
            level.SetTarget(1, {TARGET_TYPE::COLLECTIBLE, 9, 1});
            level.collectibleMaxOnBoard = 9;
            level.collectibleGenerateMarkers = c.markers;
            BoardFixture f(level, {}, seed);
            Board& board = f.Ready();
            board.Drop();
            EXPECT_EQ(Count(board, ItemGroup::COLLECTIBLE, 1), 0) << "only the top row takes collectibles";
            for (int j = 0; j < 2; ++j) inColumn[j] += Count(board, ItemGroup::COLLECTIBLE, 0, j);
        }
        // About every second time where allowed, never elsewhere.
        for (int j = 0; j < 2; ++j) {
            const bool allowed = j == 0 ? c.column0 : c.column1;
            if (allowed) {
                EXPECT_GT(inColumn[j], seeds / 4) << j;
                EXPECT_LT(inColumn[j], seeds * 3 / 4) << j;
            } else {
                EXPECT_EQ(inColumn[j], 0) << j;
            }
        }
    }
}

TEST(BoardRefill, NoCollectibleBeyondTheBoardLimitOrTheOpenCount) {
    struct Case {
        const char* name;
        int maxOnBoard, amount;
    };
    for (const Case& c : {Case{"limit reached", 1, 5}, Case{"one open, one on the board", 5, 1}}) {
        auto level = LevelFromPicture({"_k_", "___"});
        level.SetTarget(1, {TARGET_TYPE::COLLECTIBLE, c.amount, 1});
        level.collectibleMaxOnBoard = c.maxOnBoard;
        BoardFixture f(level);
        Board& board = f.Ready();
        EXPECT_TRUE(board.CheckGenerateCollectible().empty()) << c.name;
    }
    EXPECT_EQ(Board::ColorToCollectible(20), ITEM_TYPE::COLLECTIBLE_20);
    EXPECT_EQ(Board::ColorToCollectible(21), ITEM_TYPE::NONE);
    EXPECT_EQ(Board::ColorToCollectible(0), ITEM_TYPE::NONE);
}

TEST(BoardCollect, CollectiblesLeaveOnePerCallInBoardOrderAndOnlyIntoAnOpenSlot) {
    // Exits: the foot of columns 1 and 3, and cell 0 (top left).
    auto level = LevelFromPicture({"kgbo", "bkgk"});
    level.SetTarget(1, {TARGET_TYPE::COLLECTIBLE, 2, 1});
    level.collectibleCollectColumnMarkers = {1, 3};
    level.collectibleCollectNodeMarkers = {0};
    BoardFixture f(level);
    Board& board = f.Ready();
    ASSERT_TRUE(board.CollectCollectible());
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{"x...", "...."}));
    f.RunFor(0.5f);
    ASSERT_TRUE(board.CollectCollectible());
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{"....", ".x.."}));
    f.RunFor(0.5f);
    // The slot is complete: the third stays on its exit, untouched.
    EXPECT_FALSE(board.CollectCollectible());
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{"_gbo", "b_gk"}));
    EXPECT_EQ(board.target1Left, 0);
    f.RunFor(2.0f);
    EXPECT_EQ(f.recorder.targetUpdates, (std::vector<int>{1, 1}));
}

TEST(BoardCollect, ACascadeTakesCollectiblesAtTheExitsOneWaveEach) {
    // A line of red in the middle; both collectibles already stand on exits.
    auto level = LevelFromPicture({"gbgb", "rrbr", "kbgk"});
    level.SetTarget(1, {TARGET_TYPE::COLLECTIBLE, 2, 1});
    level.SetTarget(2, {TARGET_TYPE::SCORE, 1, 0});
    level.collectibleCollectColumnMarkers = {0, 3};
    level.collectibleMaxOnBoard = 0;  // none come back
    BoardFixture f(level);
    Board& board = f.Ready();
    f.Drag(1, 2, 1, 0);
    f.RunUntilIdle(30.0f);
    EXPECT_EQ(board.target1Left, 0);
    EXPECT_EQ(Count(board, ItemGroup::COLLECTIBLE), 0);
    // The line was wave 1; each collectible made one more wave.
    EXPECT_GE(board.dropTime, 3);
}

TEST(BoardCollect, ACagedCollectibleOnAnExitLeavesWithItsCageAndCountsOnce) {
    // Two collectibles and a cage wanted; the only collectible stands caged on an exit.
    auto level = LevelFromPicture({"gb", "kg"}, {"..", "c."});
    level.SetTarget(1, {TARGET_TYPE::COLLECTIBLE, 2, 1});
    level.SetTarget(2, {TARGET_TYPE::CAGE, 1, 0});
    level.collectibleCollectColumnMarkers = {0};
    BoardFixture f(level);
    Board& board = f.Ready();
    ASSERT_TRUE(board.CollectCollectible());
    EXPECT_FALSE(board.GetNode(1, 0)->HasCage());
    EXPECT_EQ(board.target1Left, 1);
    EXPECT_EQ(board.target2Left, 0);
    EXPECT_FALSE(board.CollectCollectible()) << "on its way out: not taken again";
    f.RunFor(2.0f);
    EXPECT_EQ(Count(board, ItemGroup::COLLECTIBLE), 0);
    EXPECT_EQ(board.target1Left, 1);
    EXPECT_EQ(f.recorder.targetUpdates, (std::vector<int>{2, 1}));
}

// The last move's cascade ends with the collectible caged on its exit: it
// leaves in that cascade and the level is won, not lost with it standing there.
TEST(BoardCollect, ACagedCollectibleOnAnExitIsTakenByTheLastMove) {
    auto level = LevelFromPicture({"gbgb", "rrbr", "kgpg"}, {"....", "....", "c..."});
    level.moves = 1;
    level.SetTarget(1, {TARGET_TYPE::COLLECTIBLE, 1, 1});
    level.collectibleCollectColumnMarkers = {0};
    level.collectibleMaxOnBoard = 0;
    BoardFixture f(level);
    f.Ready();
    f.Drag(1, 2, 1, 0);
    f.RunFor(30.0f);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "LosePopup"), 0);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "WinPopup"), 1);
}

}  // namespace
}  // namespace crumb::test
