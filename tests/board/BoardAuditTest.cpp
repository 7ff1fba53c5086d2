// Many whole games played headless, checked at every frame with work: the
// end-of-level bonus runs at most once (cut short by a tap or not), a level
// ends once, and while a rainbow's routine works through its list the board
// takes no touch.
#include "tests/board/BoardPicture.h"

#include "board/SwapListing.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace crumb::test {
namespace {

struct EndCounts final : BoardPopups {
    int completed = 0, won = 0, lost = 0;
    void Open(std::string_view popup) override {
        if (popup == "CompletedPopup") ++completed;
        else if (popup == "WinPopup") ++won;
        else if (popup == "LosePopup") ++lost;
    }
};

// Five colours and two rainbows on a small board, a target met in a few
// moves: most games end in a bonus whose breakers catch both rainbows.
BoardLevel AuditLevel() {
    auto level = LevelFromPicture({"@.....", "......", "......", "......", "......", ".....@"});
    level.usingColors = {1, 2, 3, 4, 5};
    level.cookieWeight = {1, 1, 1, 1, 1};
    level.moves = 8;
    level.SetTarget(1, {TARGET_TYPE::COOKIE, 6, 5});
    return level;
}

struct GameAudit {
    bool ended = false;
    std::string fault;
};

// Every other game the player taps at a random frame of the bonus.
GameAudit PlayAudited(const BoardLevel& level, std::uint64_t seed) {
    GameAudit audit;
    Random random(seed), choice(seed ^ 0x9E3779B97F4A7C15ull);
    EndCounts ends;
    BoardServices services;
    services.popups = &ends;
    Board board(level, BoardSettings{}, random, services);
    board.moveLeft = level.moves;
    board.TargetLeft(1) = level.target1Amount;
    board.GenerateBoard();
    board.GenerateNoMatches();
    board.BeginPlay();
    int bonusFrames = 0;
    const int tapAtFrame = seed % 2 == 0 ? choice.Range(0, 120) : -1;
    auto check = [&] {
        if (board.BonusRunning() && bonusFrames++ == tapAtFrame) board.FastForwardBonus();
        if (board.RainbowRoutineRunning() && board.state != GAME_STATE::DESTROYING_ITEMS)
            audit.fault = "a rainbow's routine runs while the board is in another state";
        else if (ends.completed > 1) audit.fault = "the bonus started twice";
        else if (ends.won + ends.lost > 1) audit.fault = "the level ended twice";
    };
    for (int turn = 0; turn < 60 && audit.fault.empty(); ++turn) {
        if (ends.won + ends.lost > 0 && !board.HasRoutines()) {
            audit.ended = true;
            break;
        }
        if (board.Idle()) {
            const std::vector<SwapOption> options = ListSwaps(board);
            if (options.empty()) break;
            const SwapOption& o = options[static_cast<std::size_t>(choice.Range(0, static_cast<int>(options.size()) - 1))];
            const Vec3 from = board.NodeLocalPosition(o.row, o.column);
            const Vec3 to = from + Vec3{0.5f * static_cast<float>(o.dColumn), -0.5f * static_cast<float>(o.dRow), 0.0f};
            board.QueueTouch({board.Now(), TouchKind::Down, from});
            board.QueueTouch({board.Now() + 1, TouchKind::Move, to});
            board.QueueTouch({board.Now() + 2, TouchKind::Up, to});
        }
        // One turn: every frame with work until the board waits again or the level has ended.
        const Tick end = board.Now() + 120 * kTicksPerSecond;
        board.Step();
        check();
        while (audit.fault.empty() && board.Now() < end && !board.Idle()) {
            if (board.NextDueTick() < 0) break;
            board.JumpAndStep();
            check();
        }
    }
    return audit;
}

TEST(BoardAudit, ThousandsOfGamesRunTheBonusOnceAndTakeNoTouchWhileARainbowWorks) {
    const BoardLevel level = AuditLevel();
    int ended = 0;
    constexpr int kGames = 3000;
    for (std::uint64_t seed = 1; seed <= kGames; ++seed) {
        const GameAudit audit = PlayAudited(level, seed);
        ASSERT_TRUE(audit.fault.empty()) << "seed " << seed << ": " << audit.fault;
        ended += audit.ended ? 1 : 0;
    }
    EXPECT_GT(ended, kGames * 9 / 10) << "games end, won or lost";
}

}  // namespace
}  // namespace crumb::test
