#include "tests/board/BoardPicture.h"
#include "tests/board/BoardTesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace crumb::test {
namespace {

TEST(LevelTargets, SlotsOfOneKindFillInOrderAndCopiesCountOnArrival) {
    auto level = LevelFromPicture({"rrrr", "bCbb"}, {}, {{'C', ITEM_TYPE::COOKIE_1_COLUMN_BREAKER}});
    level.SetTarget(1, {TARGET_TYPE::COOKIE, 2, 5});
    level.SetTarget(2, {TARGET_TYPE::COOKIE, 1, 5});
    level.SetTarget(3, {TARGET_TYPE::COOKIE, 3, 1});
    level.SetTarget(4, {TARGET_TYPE::COLUMN_ROW_BREAKER, 1, 0});
    BoardFixture f(level);
    Board& board = f.Ready();
    for (int j = 0; j < 4; ++j) board.CollectItem(*board.GetNode(0, j)->item);
    EXPECT_EQ(board.target1Left, 0);
    EXPECT_EQ(board.target2Left, 0);
    // The fourth red found no open slot: no copy for it.
    int copies = 0;
    for (const FlyingCopy& c : board.FlyingCopies()) copies += c.alive ? 1 : 0;
    EXPECT_EQ(copies, 3);
    // A blue breaker is no blue cookie, but it is a line breaker.
    board.CollectItem(*board.GetNode(1, 1)->item);
    EXPECT_EQ(board.target3Left, 3);
    EXPECT_EQ(board.target4Left, 0);
    EXPECT_TRUE(f.recorder.targetUpdates.empty());
    f.RunFor(0.89f);
    EXPECT_TRUE(f.recorder.targetUpdates.empty());
    f.RunFor(0.5f);
    EXPECT_EQ(f.recorder.targetUpdates, (std::vector<int>{1, 1, 2, 4}));
    EXPECT_EQ(board.flyingItems, 0);
    EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "collectTarget"), 4);
}

TEST(LevelTargets, EachCopyCarriesItsOwnNameAndPictureInAReusedSlot) {
    auto level = LevelFromPicture({"rm", "kb"}, {"..", ".1"});
    level.SetTarget(1, {TARGET_TYPE::MARSHMALLOW, 1, 0});
    level.SetTarget(2, {TARGET_TYPE::COOKIE, 1, 5});
    level.SetTarget(3, {TARGET_TYPE::WAFFLE, 1, 0});
    level.SetTarget(4, {TARGET_TYPE::COLLECTIBLE, 1, 1});
    level.collectibleCollectColumnMarkers = {0};
    BoardFixture f(level);
    Board& board = f.Ready();
    struct Step {
        std::function<void(Board&)> collect;
        int slot;
        const char* name;
        const char* sprite;
        float scale;
    };
    // Each copy lands before the next starts, so all of them fly in one slot.
    const Step steps[] = {
        {[](Board& b) { b.CollectItem(*b.GetNode(0, 1)->item); }, 1, "Flying Marshmallow",
         "Prefabs/Items/marshmallow", 1.0f},
        {[](Board& b) { b.CollectItem(*b.GetNode(0, 0)->item); }, 2, "Flying Cookie", "Prefabs/Cookies/red", 1.0f},
        {[](Board& b) { b.CollectWaffle(*b.GetNode(1, 1)); }, 3, "Flying Waffle", "Prefabs/Items/waffle_1", 0.75f},
        {[](Board& b) { EXPECT_TRUE(b.CollectCollectible()); }, 4, "Flying Collectible",
         "Prefabs/Items/collectible_1", 1.0f},
    };
    std::uint32_t generation = 0;
    for (const Step& step : steps) {
        step.collect(board);
        ASSERT_EQ(board.FlyingCopies().size(), 1u) << step.name;
        const FlyingCopy& copy = board.FlyingCopies()[0];
        EXPECT_TRUE(copy.alive) << step.name;
        EXPECT_EQ(copy.slot, step.slot);
        EXPECT_STREQ(copy.name, step.name);
        EXPECT_EQ(copy.sprite, std::string_view(step.sprite)) << step.name;
        EXPECT_EQ(copy.scale, step.scale) << step.name;
        EXPECT_GT(copy.generation, generation) << step.name;
        generation = copy.generation;
        f.RunFor(1.5f);
        EXPECT_FALSE(board.FlyingCopies()[0].alive) << step.name;
    }
    EXPECT_EQ(f.recorder.targetUpdates, (std::vector<int>{1, 2, 3, 4}));
}

TEST(LevelTargets, ACopyFliesLongerForEveryCopyAlreadyInTheAir) {
    auto level = LevelFromPicture({"rr"});
    level.SetTarget(1, {TARGET_TYPE::COOKIE, 2, 5});
    BoardFixture f(level);
    Board& board = f.Ready();
    board.CollectItem(*board.GetNode(0, 0)->item);
    board.Step();
    board.CollectItem(*board.GetNode(0, 1)->item);
    std::vector<Tick> landed;
    for (int tick = 0; tick < 200 && landed.size() < 2; ++tick) {
        const std::size_t before = f.recorder.targetUpdates.size();
        board.Step();
        if (f.recorder.targetUpdates.size() > before) landed.push_back(board.Now());
    }
    ASSERT_EQ(landed.size(), 2u);
    // 0.9 s alone (45 fixed steps of 0.02 s), 1.0 s behind one copy in the air
    // (50 steps), counted from the first fixed step after the start, landing
    // on the step after that. Both start before step 1 (tick 2): the first
    // lands at step 1 + 46 (tick 57), the second at step 1 + 51 (tick 63).
    EXPECT_EQ(landed[0], 57);
    EXPECT_EQ(landed[1], 63);
}

// A board on its last move, a red line ready to break and a red target it meets.
BoardLevel LastMoveLevel(int redTarget) {
    auto level = LevelFromPicture({"gpbgp", "rrbrg", "gbgpb", "pgbgp"});
    level.moves = 1;
    level.SetTarget(1, {TARGET_TYPE::COOKIE, redTarget, 5});
    return level;
}

TEST(BoardEndOfTurn, TheDecisionWaitsForCopiesStillInTheAir) {
    BoardFixture f(LastMoveLevel(3));
    Board& board = f.Ready();
    f.Drag(1, 2, 1, 0);  // blue right: red (1,3) comes left, the row reads r r r b g
    // -1 means the moment has not been seen yet; each variable keeps the first tick at which its
    // condition held.
    Tick stable = -1, landed = -1, decided = -1;
    for (int tick = 0; tick < 600 && decided < 0; ++tick) {
        board.Step();
        if (stable < 0 && board.moveLeft == 0 && board.destroyingItems == 0 && board.droppingItems == 0 &&
            board.Now() > 20) {
            stable = board.Now();
            EXPECT_GT(board.flyingItems, 0);
        }
        // Before the line breaks no copy is in the air either, so a zero count is read as a
        // landing only once the board has been seen stable.
        if (landed < 0 && stable >= 0 && board.flyingItems == 0) landed = board.Now();
        if (board.state != GAME_STATE::WAITING_USER_SWAP) decided = board.Now();
    }
    ASSERT_GE(landed, 0);
    // This also catches a decision that never came: decided would still be -1, below any landed
    // tick.
    EXPECT_GE(decided, landed);
    EXPECT_LE(decided - landed, 8);
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);  // the end-of-level bonus begins
}

TEST(BoardEndOfTurn, LastMoveWithATargetOpenLoses) {
    BoardFixture f(LastMoveLevel(4));
    Board& board = f.Ready();
    f.Drag(1, 2, 1, 0);
    // The settings button cannot take the board while the move is resolved.
    f.RunFor(0.3f);
    EXPECT_FALSE(board.OpenSettings());
    f.RunUntilIdle(20.0f);
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "LosePopup"), 1);
    EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "UIPopupLose"), 1);
}

// Keep playing after a loss: the moves come, the board waits for the player,
// and the hint check that the last move left raised starts over.
TEST(BoardEndOfTurn, KeepPlayingAfterALossHintsAgain) {
    auto level = LastMoveLevel(4);
    BoardSettings settings;
    settings.showHint = true;
    settings.hintDelay = 1.0f;
    BoardFixture f(level, settings);
    Board& board = f.Ready();
    EXPECT_FALSE(board.ContinueAfterLoss(5)) << "not lost";
    f.Drag(1, 2, 1, 0);
    f.RunUntilIdle(20.0f);
    ASSERT_TRUE(board.Lost());
    ASSERT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    EXPECT_FALSE(board.ResumeAfterPurchase()) << "no purchase popup is open";
    ASSERT_TRUE(board.ContinueAfterLoss(5));
    EXPECT_FALSE(board.ContinueAfterLoss(5)) << "once per loss";
    EXPECT_EQ(board.moveLeft, 5);
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    bool shook = false;
    for (int k = 0; k < 40 && !shook; ++k) {
        f.RunFor(0.1f);
        for (const Node& node : board.nodes) shook = shook || (node.item && node.item->RotationAt(board.Now()) != 0.0f);
    }
    EXPECT_TRUE(shook) << "the hint shows again";
}

// A board left without a move when the level was lost is recoloured once the
// player keeps playing.
TEST(BoardEndOfTurn, KeepPlayingOnADeadBoardRecoloursIt) {
    auto level = LevelFromPicture(Quilt(4, 4));
    level.usingColors = {1, 2, 3};
    level.SetTarget(1, {TARGET_TYPE::COOKIE, 99, 5});
    BoardSettings settings;
    settings.showHint = true;
    BoardFixture f(level, settings);
    Board& board = f.Ready();
    board.moveLeft = 0;
    board.Hint();  // as the last move's check does: with no move left it keeps its guard
    f.RunFor(0.5f);
    ASSERT_EQ(board.checkHintCall, 1);
    BoardTesting::Lose(board);
    ASSERT_FALSE(board.FindHint());
    ASSERT_TRUE(board.ContinueAfterLoss(5));
    f.RunFor(6.0f);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "NoMatchesdPopup"), 1);
    EXPECT_TRUE(board.FindHint());
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
}

TEST(BoardEndOfTurn, OnlyTheLastOfTwoCascadesDecides) {
    for (float delay : {0.0f, 0.05f, 0.2f, 0.6f}) {
        auto level = LastMoveLevel(9);
        // Cells 5 to 7 are row 1, columns 0 to 2, on a board five wide. With (1,3) already red the
        // row reads rrrrg, a line that needs no swap.
        level.itemLayerData[5] = level.itemLayerData[6] = level.itemLayerData[7] = ITEM_TYPE::COOKIE_5;
        BoardFixture f(level);
        Board& board = f.Ready();
        // No swap is made here, so the test sets by hand what a spent last move leaves behind: no
        // moves and a locked board.
        board.moveLeft = 0;
        board.lockSwap = true;
        board.FindMatches();
        f.RunFor(delay);
        board.FindMatches();
        // The counter holds one for each cascade still running. Even 0.6 s after the first call
        // that cascade has not finished, so the two overlap at every delay.
        EXPECT_EQ(board.matching, 2) << delay;
        f.RunFor(20.0f);
        EXPECT_EQ(board.matching, 0) << delay;
        EXPECT_FALSE(board.lockSwap) << delay;
        // If each cascade decided for itself, the popup would open twice.
        EXPECT_EQ(f.recorder.Count(f.recorder.opened, "LosePopup"), 1) << delay;
    }
}

TEST(BoardEndOfTurn, SettingsOpenOnlyWhenTheBoardWaits) {
    BoardFixture f(LastMoveLevel(4));
    Board& board = f.Ready();
    EXPECT_TRUE(board.OpenSettings());
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    f.Drag(1, 2, 1, 0);  // no touches while the popup is open
    f.RunUntilIdle(2.0f);
    EXPECT_EQ(board.moveLeft, 1);
    board.CloseSettings();
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
}

// Plays a level from its start: the state after every tick, without repeats.
std::vector<GAME_STATE> Play(BoardFixture& f, int seconds) {
    std::vector<GAME_STATE> states;
    f.board->Start();
    // Recording the state right after Start keeps the list from being empty, so back() is valid in
    // the loop.
    states.push_back(f.board->state);
    for (int tick = 0; tick < seconds * kTicksPerSecond; ++tick) {
        f.board->Step();
        // The state is read after a whole tick, so one that is entered and left within the same
        // tick does not show up.
        if (f.board->state != states.back()) states.push_back(f.board->state);
    }
    return states;
}

TEST(BoardPlay, FromStartToWin) {
    auto level = LastMoveLevel(3);
    // The single swap meets the target and leaves 3 - 1 = 2 moves for the auto play to spend.
    level.moves = 3;
    BoardFixture f(level);
    f.Drag(1, 2, 1, 0);
    // The press comes once the board waits: 2 s after the start.
    f.board->QueueTouch({121, TouchKind::Down, f.Cell(1, 2)});
    f.board->QueueTouch({122, TouchKind::Move, f.Cell(1, 2) + Vec3{0.5f, 0, 0}});
    f.board->QueueTouch({123, TouchKind::Up, f.Cell(1, 2) + Vec3{0.5f, 0, 0}});
    const auto states = Play(f, 30);
    using S = GAME_STATE;
    // The checks below read states[3] and states[4], so a shorter list has to stop the test here.
    // The fifth state is compared with itself and may be anything.
    ASSERT_GE(states.size(), 5u);
    EXPECT_EQ(std::vector<S>(states.begin(), states.begin() + 5),
              (std::vector<S>{S::OPENING_POPUP, S::WAITING_USER_SWAP, S::OPENING_POPUP, S::PRE_WIN_AUTO_PLAYING,
                              states[4]}));
    EXPECT_EQ(states[3], S::PRE_WIN_AUTO_PLAYING);
    EXPECT_EQ(states.back(), S::OPENING_POPUP);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "TargetPopup"), 1);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "CompletedPopup"), 1);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "WinPopup"), 1);
    EXPECT_EQ(f.board->moveLeft, 0);  // the two moves left became breakers
    // The stars must follow from the score at steps of 100: a score of 250, for example, gives 2.
    EXPECT_EQ(f.board->star, f.board->score >= 300 ? 3 : f.board->score >= 200 ? 2 : f.board->score >= 100 ? 1 : 0);
}

TEST(BoardPlay, FromStartToLoss) {
    BoardFixture f(LastMoveLevel(4));
    f.board->QueueTouch({121, TouchKind::Down, f.Cell(1, 2)});
    // No Up is queued: the move alone starts the swap, without waiting for the finger to lift.
    f.board->QueueTouch({122, TouchKind::Move, f.Cell(1, 2) + Vec3{0.5f, 0, 0}});
    const auto states = Play(f, 20);
    using S = GAME_STATE;
    EXPECT_EQ(states, (std::vector<S>{S::OPENING_POPUP, S::WAITING_USER_SWAP, S::OPENING_POPUP}));
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "LosePopup"), 1);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "WinPopup"), 0);
}

TEST(BoardPlay, TheBoardWaitsForThePlayerTwoSecondsAfterItsStart) {
    BoardFixture f(LastMoveLevel(4));
    f.board->Start();
    while (f.board->Now() < 119) f.board->Step();
    // Checking tick 119 as well as 120 pins the change to one tick, so both an early and a late
    // handover fail.
    EXPECT_EQ(f.board->state, GAME_STATE::OPENING_POPUP);
    f.board->Step();
    EXPECT_EQ(f.board->Now(), 120);  // 2 s of game time after the start
    EXPECT_EQ(f.board->state, GAME_STATE::WAITING_USER_SWAP);
}

// What two runs are compared by. The clock is left out because the two ways of advancing need not
// stop at the same tick.
struct Outcome {
    std::vector<std::string> picture;
    int score, moveLeft, target1Left;
    GAME_STATE state;
    bool operator==(const Outcome&) const = default;
};

Outcome PlayScripted(bool jump) {
    std::vector<std::string> picture(7, std::string(7, '.'));
    auto level = LevelFromPicture(picture);
    level.usingColors = {1, 2, 3, 4};
    level.cookieWeight = {3, 2, 2, 1};
    level.moves = 6;
    level.SetTarget(1, {TARGET_TYPE::COOKIE, 40, 1});
    BoardFixture f(level, {}, 1234);
    // The same swaps at the same ticks, wherever they land.
    const int swaps[][4] = {{3, 3, 1, 0}, {4, 2, 0, 1}, {2, 5, -1, 0}, {5, 1, 1, 0}, {1, 1, 0, -1}, {3, 0, 1, 0}};
    Tick at = 130;
    for (const auto& s : swaps) {
        const Vec3 from = f.board->NodeLocalPosition(s[0], s[1]);
        const Vec3 to = from + Vec3{0.5f * static_cast<float>(s[2]), 0.5f * static_cast<float>(s[3]), 0};
        f.board->QueueTouch({at, TouchKind::Down, from});
        f.board->QueueTouch({at + 2, TouchKind::Move, to});
        f.board->QueueTouch({at + 3, TouchKind::Up, to});
        at += 170;
    }
    f.board->Start();
    constexpr Tick kEnd = 60 * 40;
    if (jump) {
        while (f.board->NextDueTick() >= 0 && f.board->NextDueTick() < kEnd) f.board->JumpAndStep();
    } else {
        while (f.board->Now() < kEnd) f.board->Step();
    }
    return {f.Picture(), f.board->score, f.board->moveLeft, f.board->target1Left, f.board->state};
}

TEST(BoardPlay, SteppingEveryTickAndJumpingEndTheSame) {
    const Outcome stepped = PlayScripted(false);
    const Outcome jumped = PlayScripted(true);
    EXPECT_EQ(stepped.picture, jumped.picture);
    EXPECT_EQ(stepped.score, jumped.score);
    EXPECT_EQ(stepped.moveLeft, jumped.moveLeft);
    EXPECT_EQ(stepped.target1Left, jumped.target1Left);
    EXPECT_EQ(stepped.state, jumped.state);
    EXPECT_LT(stepped.moveLeft, 6);  // the script really played
}

}  // namespace
}  // namespace crumb::test
