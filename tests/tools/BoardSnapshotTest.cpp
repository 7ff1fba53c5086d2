#include "board/Board.h"
#include "board/BoardSnapshot.h"
#include "board/GameBoardSettings.h"
#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "board/SwapListing.h"
#include "tests/tools/ShippedLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <vector>
#include <string>

namespace crumb {
namespace {

// Everything of a board that play can tell apart at one tick: the clock, the
// play state and its counters, and each cell with where its piece stands.
std::vector<double> Picture(Board& b) {
    std::vector<double> out{double(b.Now()), double(b.state), double(b.lockSwap), double(b.moveLeft),
                            double(b.score), double(b.star), double(b.dropTime), double(b.destroyingItems),
                            double(b.droppingItems), double(b.flyingItems), double(b.matching)};
    for (int slot = 1; slot <= 4; ++slot) out.push_back(b.TargetLeft(slot));
    for (const Node& node : b.nodes) {
        out.push_back(double(node.waffle.type));
        out.push_back(double(node.cage.type));
        const Item* piece = node.item;
        const Vec3 at = piece ? piece->Position() : Vec3{};
        out.insert(out.end(), {piece ? double(piece->type) : -1.0, at.x, at.y});
    }
    return out;
}

// Where two pictures first differ, for the failure message.
std::string FirstDifference(const std::vector<double>& a, const std::vector<double>& b) {
    constexpr std::size_t kHeader = 15, kPerCell = 5;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
        if (a[k] != b[k]) {
            const std::string where = k < kHeader ? "counter " + std::to_string(k)
                                                  : "cell " + std::to_string((k - kHeader) / kPerCell) + " value " +
                                                        std::to_string((k - kHeader) % kPerCell);
            return where + ": " + std::to_string(a[k]) + " against " + std::to_string(b[k]);
        }
    return a.size() == b.size() ? "none" : "sizes";
}

void Touch(Board& b, TouchKind kind, int row, int column) {
    b.QueueTouch({b.Now(), kind, b.NodeLocalPosition(row, column)});
    b.Step();
}

void Swap(Board& b, const SwapOption& s) {
    Touch(b, TouchKind::Down, s.row, s.column);
    Touch(b, TouchKind::Move, s.row + s.dRow, s.column + s.dColumn);
    Touch(b, TouchKind::Up, s.row + s.dRow, s.column + s.dColumn);
}

// The swap the greedy player would make: the first of the best.
std::optional<SwapOption> BestSwap(const Board& b) {
    std::vector<SwapOption> options;
    SwapListing listing;
    listing.List(b, options, SwapsKept::Best);
    if (options.empty()) return std::nullopt;
    return options.front();
}

// A level played a few moves in, written down at rest, and a fresh board
// restored from it: the two then play the rest of the level with the same
// swaps and agree at every tick, to the level's end. The levels bring
// gingerbread, marshmallows, collectibles, cages, waffles and chocolate.
TEST(BoardSnapshot, ARestoredBoardPlaysOnTickByTickAsTheOriginal) {
    for (const int number : {10, 14, 19, 22, 26, 999}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const BoardLevel level = ShippedLevel(number);
        Random random(11), restoredRandom(99);
        Board original(level, GameBoardSettings(), random);
        original.Start();
        ASSERT_TRUE(original.RunUntilIdle());
        for (int move = 0; move < 3; ++move) {
            const auto swap = BestSwap(original);
            ASSERT_TRUE(swap);
            Swap(original, *swap);
            ASSERT_TRUE(original.RunUntilIdle());
        }

        const BoardSnapshot snapshot = BoardSnapshot::Take(original);
        Board restored(snapshot.LaidOut(), GameBoardSettings(), restoredRandom);
        snapshot.Restore(restored);
        ASSERT_EQ(Picture(restored), Picture(original)) << FirstDifference(Picture(restored), Picture(original));
        EXPECT_EQ(BoardSnapshot::Take(restored).cells, snapshot.cells);

        int ticks = 0;
        while (original.Idle() && original.moveLeft > 0) {
            const auto swap = BestSwap(original);
            if (!swap) break;
            Swap(original, *swap);
            Swap(restored, *swap);
            // Frame by frame to the next rest or the level's end.
            for (int frame = 0; frame < 60 * 120; ++frame, ++ticks) {
                if (original.Idle() && restored.Idle()) break;
                if (original.NextDueTick() < 0 && restored.NextDueTick() < 0) break;  // the level is over
                original.Step();
                restored.Step();
                const auto seen = Picture(restored), wanted = Picture(original);
                ASSERT_EQ(seen, wanted) << "after " << ticks << " ticks, " << FirstDifference(seen, wanted);
            }
        }
        EXPECT_GT(ticks, 100);
        EXPECT_EQ(restored.score, original.score);
        EXPECT_EQ(restored.state, original.state);
    }
}

}  // namespace
}  // namespace crumb
