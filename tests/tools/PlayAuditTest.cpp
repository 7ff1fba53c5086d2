// Plays every shipped level and a set of odd boards with randomised gestures:
// swaps the board accepts, swaps it refuses, taps, presses held through busy
// moments, swaps of a cell onto itself. Every game must end, every run must
// come back to a waiting board, no gesture may cost more than one move, and
// the board's own debug checks (its record of its cells, read at every
// search) must hold throughout.
#include "engine/Random.h"
#include "engine/TextAssets.h"
#include "tools/play/BoardSession.h"

#include <gtest/gtest.h>

#include <cctype>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace crumb {
namespace {

using nlohmann::json;

// Our own tileset for the odd boards; a layer entry is the id + 1.
//   .  a random cookie       #  no cell          :  a pass-through cell
//   m  marshmallow           2  chocolate of two layers
//   @  rainbow               R  blue row breaker k  collectible 1
//   g  a gingerbread man     C  a caged random cookie
const char* const kTiles[] = {"light_tile", "none_tile", "random_item", "marshmallow", "chocolate_2", "rainbow",
                              "blue_row_breaker", "collectible_1", "generic_gingerbread", "cage_1",
                              "pass_through_tile"};
enum Tile { kLight = 1, kNone, kRandom, kMarshmallow, kChocolate, kRainbow, kRowBreaker, kCollectible, kGingerbread,
            kCage, kPassThrough };

struct OddBoard {
    const char* name;
    std::vector<std::string> picture;
    const char* cookies = "1,1,1,1,1,0";
    const char* weights = "10,10,10,10,10,10";
    const char* target = "2,8,1";
    // False for boards on which no swap can ever line three up: the level
    // checker refuses them; the board must still answer every gesture.
    bool playable = true;
};

std::string LevelText(const OddBoard& board) {
    const int rows = static_cast<int>(board.picture.size());
    const int columns = static_cast<int>(board.picture[0].size());
    json tiles = json::object();
    for (std::size_t id = 0; id < std::size(kTiles); ++id)
        tiles[std::to_string(id)] = {{"image", std::string("../tiles/") + kTiles[id] + ".png"}};
    std::vector<int> tile, item, cage, waffle(static_cast<std::size_t>(rows * columns), 0);
    for (const std::string& line : board.picture)
        for (const char c : line) {
            tile.push_back(c == '#' ? kNone : c == ':' ? kPassThrough : kLight);
            cage.push_back(c == 'C' ? kCage : 0);
            switch (c) {
            case 'm': item.push_back(kMarshmallow); break;
            case '2': item.push_back(kChocolate); break;
            case '@': item.push_back(kRainbow); break;
            case 'R': item.push_back(kRowBreaker); break;
            case 'k': item.push_back(kCollectible); break;
            case 'g': item.push_back(kGingerbread); break;
            case '#':
            case ':': item.push_back(0); break;
            default: item.push_back(kRandom); break;
            }
        }
    json properties = {{"cookies", board.cookies}, {"cookies_weight", board.weights}, {"moves", 12},
                       {"target_1", board.target}, {"target_2", "0"}, {"target_3", "0"}, {"target_4", "0"},
                       {"score_1_star", 100}, {"score_2_star", 200}, {"score_3_star", 300}, {"cake", 1},
                       {"target_text", board.name}, {"gingerbread", "1,1,0,0,0,0"},
                       {"gingerbread_weight", "1,1,0,0,0,0"}, {"gingerbread_generate_marker", "0"},
                       {"gingerbread_max_on_board", 2}, {"collectible_collect_marker", "0,1"},
                       {"collectible_max_on_board", 2}};
    return json{{"width", columns},
                {"height", rows},
                {"tilesets", json::array({{{"firstgid", 1}, {"tiles", tiles}}})},
                {"layers", json::array({{{"name", "tile_layer"}, {"data", tile}},
                                        {{"name", "waffle_layer"}, {"data", waffle}},
                                        {{"name", "item_layer"}, {"data", item}},
                                        {{"name", "cage_layer"}, {"data", cage}}})},
                {"properties", properties}}
        .dump();
}

std::vector<std::string> Rows(int rows, const std::string& row) { return std::vector<std::string>(rows, row); }

std::vector<OddBoard> OddBoards() {
    std::vector<OddBoard> boards = {
        {"3 x 3", Rows(3, "...")},
        {"a line of four", {"...."}},
        {"holes between short lines", {"...#...", "..#.#..", "...#...", ".#...#.", "...#..."}},
        {"pass-through cells", {"..:..", "..:..", ".....", "..:..", "....."}},
        {"obstacles of every kind", {"m.2.@.", ".C.R..", "..k.g.", "2....m", "..C...", "......"}},
        {"four colours of even weight", Rows(9, "........."), "1,1,1,1,0,0"},
        // The level checker refuses these: refills line up so often that a
        // turn's cascades run away, and the board ends them itself (their
        // targets stay open: the level is lost).
        {"three colours of even weight", Rows(9, "........."), "1,1,1,0,0,0", "10,10,10,10,10,10", "2,1000000,2"},
        {"two colours weighted 10 : 1", Rows(9, "........."), "1,1,0,0,0,0", "10,1,10,10,10,10", "2,1000000,2"},
        {"as wide as the board holds", Rows(4, std::string(9, '.'))},
        {"as tall as the board holds", Rows(60, "....")},
        {"one cell", {"."}, "1,1,1,0,0,0", "10,10,10,10,10,10", "2,8,1", false},
        {"two by two", Rows(2, ".."), "1,1,1,0,0,0", "10,10,10,10,10,10", "2,8,1", false},
        {"a line of three alone", {"..."}, "1,1,1,0,0,0", "10,10,10,10,10,10", "2,8,1", false},
    };
    return boards;
}

// One game of gestures until the level ends (or, on a board where no swap
// can line up, a fixed number of them).
class AuditedGame {
public:
    AuditedGame(BoardSession& session, std::uint64_t seed) : session_(session), random_(seed) {}

    void Play(bool playable) {
        // A board with no move at all, however often it is recoloured, ends
        // the level as lost before the first gesture.
        const RunOutcome start = Settle();
        ASSERT_TRUE(start == RunOutcome::Idle || start == RunOutcome::Ended) << OutcomeName(start);
        if (start == RunOutcome::Ended) return;
        const int gestures = playable ? 40 * session_.MovesLeft() + 100 : 40;
        for (int n = 0; n < gestures && !session_.Ended(); ++n) {
            const int movesBefore = session_.MovesLeft();
            Gesture();
            const RunOutcome outcome = Settle();
            ASSERT_TRUE(outcome == RunOutcome::Idle || outcome == RunOutcome::Ended)
                << "gesture " << n << " left the board " << OutcomeName(outcome) << " in " << session_.StateName();
            if (outcome == RunOutcome::Ended) return;
            ASSERT_LE(movesBefore - session_.MovesLeft(), 1) << "gesture " << n << " cost more than one move";
            ASSERT_GE(movesBefore - session_.MovesLeft(), 0) << "gesture " << n;
            if (!playable) {
                ASSERT_EQ(session_.MovesLeft(), movesBefore);
            }
        }
        if (playable) {
            EXPECT_TRUE(session_.Ended()) << "the level did not end";
        }
    }

private:
    RunOutcome Settle() { return session_.RunUntilIdle(600.0); }

    struct Cell {
        int row, column;
    };
    Cell AnyCell() {
        return {random_.Range(0, session_.Rows() - 1), random_.Range(0, session_.Columns() - 1)};
    }
    Cell Beside(Cell c) {
        static constexpr int kSteps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        for (int tries = 0; tries < 8; ++tries) {
            const auto& step = kSteps[random_.Range(0, 3)];
            const Cell next{c.row + step[0], c.column + step[1]};
            if (session_.Inside(next.row, next.column)) return next;
        }
        return c;
    }
    void AcceptedSwap() {
        session_.SwapOptions(options_);
        if (options_.empty()) return RandomSwap();
        const SwapOption& o = options_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(options_.size()) - 1))];
        session_.Swap(o.row, o.column, o.row + o.dRow, o.column + o.dColumn);
    }
    void RandomSwap() {
        const Cell from = AnyCell();
        const Cell to = Beside(from);
        session_.Swap(from.row, from.column, to.row, to.column);
    }
    void Tap(Cell c, int ticks) {
        session_.Touch(SessionTouch::Down, c.row, c.column);
        session_.RunFor(ticks / 60.0);
        session_.Touch(SessionTouch::Up, c.row, c.column);
    }

    void Gesture() {
        const int kind = random_.Range(0, 99);
        if (kind < 45) return AcceptedSwap();
        if (kind < 60) return RandomSwap();
        if (kind < 70) return Tap(AnyCell(), random_.Range(0, 8));
        if (kind < 80) {
            // A press held while the board may be busy, never let go of, and
            // a swap elsewhere.
            const Cell held = AnyCell();
            session_.Touch(SessionTouch::Down, held.row, held.column);
            session_.RunFor(random_.Range(0, 40) / 60.0);
            return AcceptedSwap();
        }
        if (kind < 88) {
            // A swap, and a tap or a held press while it is resolved.
            AcceptedSwap();
            session_.RunFor(random_.Range(0, 30) / 60.0);
            if (random_.Range(0, 1) == 0) return Tap(AnyCell(), random_.Range(0, 8));
            const Cell held = AnyCell();
            session_.Touch(SessionTouch::Down, held.row, held.column);
            session_.RunFor(random_.Range(0, 60) / 60.0);
            return session_.Touch(SessionTouch::Up, held.row, held.column);
        }
        // A swap of a cell onto itself.
        const Cell c = AnyCell();
        session_.Touch(SessionTouch::Down, c.row, c.column);
        session_.Touch(SessionTouch::Drag, c.row, c.column);
        session_.Touch(SessionTouch::Up, c.row, c.column);
    }

    BoardSession& session_;
    Random random_;
    std::vector<SwapOption> options_;
};

class PlayAudit : public ::testing::Test {
protected:
    void SetUp() override { SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets"); }
    BoardSession session;
};

TEST_F(PlayAudit, EveryShippedLevelEndsWhateverThePlayerDoes) {
    std::vector<int> levels;
    // Level files are named by their number; the folder holds other data too.
    for (const auto& entry : std::filesystem::directory_iterator(AssetRoot() / "Levels")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && !stem.empty() &&
            std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
            levels.push_back(std::stoi(stem));
    }
    ASSERT_FALSE(levels.empty());
    for (const int level : levels) {
        for (std::uint64_t game = 0; game < 4; ++game) {
            SCOPED_TRACE("level " + std::to_string(level) + ", game " + std::to_string(game));
            const std::uint64_t seed = 1000 * game + static_cast<std::uint64_t>(level);
            ASSERT_EQ(session.LoadLevel(level, seed), std::nullopt);
            AuditedGame(session, seed).Play(true);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(PlayAudit, OddBoardsEndOrAtLeastSettleWhateverThePlayerDoes) {
    for (const OddBoard& board : OddBoards()) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(board.name) + ", seed " + std::to_string(seed));
            ASSERT_EQ(session.LoadLevelText(LevelText(board), seed), std::nullopt);
            AuditedGame(session, seed).Play(board.playable);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace crumb
