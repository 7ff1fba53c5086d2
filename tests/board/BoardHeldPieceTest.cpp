// A piece held by a finger whose gesture the board does not finish: the
// release arrives while the board is busy, or a new press comes without one.
#include "tests/board/BoardPicture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

namespace crumb::test {
namespace {

// No line anywhere; swapping (2,1) right puts red at the bottom of a red column.
const std::vector<std::string> kFourByFour = {
    "gbrp",
    "pgrb",
    "grbp",
    "bgrg",
};

// Three colours, no line one swap away: the board reshuffles.
const std::vector<std::string> kDeadBoard = {"bgbg", "ogob", "bboo", "obgb"};

int HeldPieces(const Board& board) {
    int held = 0;
    for (const Node& node : board.nodes) held += node.item && node.item->drag ? 1 : 0;
    return held;
}

struct Move {
    int i, j, dx, dy;  // as BoardFixture::Drag takes them
};

// A swap of two plain cookies of the picture that lines three up.
std::optional<Move> LiningSwap(std::vector<std::string> picture) {
    const auto cookie = [](char c) { return std::string_view("bgopry").find(c) != std::string_view::npos; };
    const auto at = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < static_cast<int>(picture.size()) && j < static_cast<int>(picture[0].size())
                   ? picture[i][j]
                   : ' ';
    };
    const auto linesUp = [&](int i, int j) {
        const char c = at(i, j);
        for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}})
            for (int start = -2; start <= 0; ++start)
                if (at(i + start * di, j + start * dj) == c && at(i + (start + 1) * di, j + (start + 1) * dj) == c &&
                    at(i + (start + 2) * di, j + (start + 2) * dj) == c)
                    return true;
        return false;
    };
    for (int i = 0; i < static_cast<int>(picture.size()); ++i)
        for (int j = 0; j < static_cast<int>(picture[0].size()); ++j)
            for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                if (!cookie(at(i, j)) || !cookie(at(i + di, j + dj))) continue;
                std::swap(picture[i][j], picture[i + di][j + dj]);
                const bool lines = linesUp(i, j) || linesUp(i + di, j + dj);
                std::swap(picture[i][j], picture[i + di][j + dj]);
                if (lines) return Move{i, j, dj, -di};
            }
    return std::nullopt;
}

// A press that is never let go of, then a swap elsewhere: the new press
// starts a new gesture, and only its piece moves.
TEST(BoardHeldPiece, ANewPressLetsGoOfAPieceStillHeld) {
    BoardFixture f(LevelFromPicture(kFourByFour));
    Board& board = f.Ready();
    f.Touch(TouchKind::Down, f.Cell(0, 0), 0);
    f.RunFor(0.2f);
    ASSERT_EQ(HeldPieces(board), 1);
    f.Drag(2, 1, 1, 0);
    f.RunUntilIdle();
    EXPECT_EQ(board.moveLeft, 19);
    EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "SwapAudio"), 1);
    EXPECT_EQ(HeldPieces(board), 0);
}

// A tap (or a drag back onto the pressed cell) whose release is taken while
// the board starts its no-move reshuffle, then a swap: one move, one swap,
// and the board's record of its cells stays that of its cells (a debug build
// checks it at every search). The reshuffle is tried at each frame of the tap.
TEST(BoardHeldPiece, AReleaseWhileTheBoardIsBusyEndsTheGesture) {
    struct Gesture {
        const char* name;
        Vec3 releaseOffset;
    };
    const Gesture gestures[] = {{"a tap", {}}, {"a drag back onto the cell", {0.05f, 0.0f, 0.0f}}};
    for (const Gesture& gesture : gestures) {
        for (int framesBefore = 1; framesBefore <= 4; ++framesBefore) {
            SCOPED_TRACE(std::string(gesture.name) + ", the reshuffle starting " + std::to_string(framesBefore) +
                         " frames after the press");
            auto level = LevelFromPicture(kDeadBoard);
            level.usingColors = {1, 2, 3};
            level.SetTarget(1, {TARGET_TYPE::COOKIE, 99, 5});
            BoardSettings settings;
            settings.showHint = true;
            BoardFixture f(level, settings);
            Board& board = f.Ready();
            board.hintItems.clear();
            // A tap of 1/15 s: the release comes four ticks after the press.
            f.Touch(TouchKind::Down, f.Cell(1, 1), 0);
            f.Touch(TouchKind::Up, f.Cell(1, 1) + gesture.releaseOffset, 4);
            for (int k = 0; k < framesBefore; ++k) board.Step();
            board.Hint();
            f.RunFor(0.2f);
            ASSERT_EQ(board.state, GAME_STATE::NO_MATCHES_REGENERATING);
            EXPECT_EQ(HeldPieces(board), 0) << "the release was taken while the board was busy";
            f.RunFor(4.0f);
            ASSERT_TRUE(board.RunUntilIdle(30.0));
            ASSERT_EQ(f.recorder.Count(f.recorder.sounds, "UIPopupNoMatches"), 1);
            EXPECT_EQ(HeldPieces(board), 0);
            const auto move = LiningSwap(f.Picture());
            ASSERT_TRUE(move);
            const int moves = board.moveLeft;
            const int swaps = f.recorder.Count(f.recorder.sounds, "SwapAudio");
            f.Drag(move->i, move->j, move->dx, move->dy);
            f.RunUntilIdle();
            EXPECT_EQ(board.moveLeft, moves - 1);
            EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "SwapAudio"), swaps + 1);
            EXPECT_TRUE(board.RunUntilIdle(30.0));
        }
    }
}

}  // namespace
}  // namespace crumb::test
