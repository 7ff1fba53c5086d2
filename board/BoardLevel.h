#pragma once

#include "engine/Random.h"
#include "model/Kinds.h"

#include <array>
#include <cstdint>
#include <vector>

// What the board reads of the loaded level: the board never reads the level
// file itself. The loader fills one of these (FromLoader, once the loader's
// header is in place); tests build them from small text pictures.

namespace crumb {

class LevelLoader;

struct BoardTarget {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int amount = 0;
    int color = 0;
};

struct BoardLevel {
    int level = 0;
    int column = 0;
    int row = 0;
    int moves = 0;
    std::vector<TILE_TYPE> tileLayerData;
    std::vector<WAFFLE_TYPE> waffleLayerData;
    std::vector<ITEM_TYPE> itemLayerData;
    std::vector<CAGE_TYPE> cageLayerData;
    std::vector<int> usingColors;  // colour numbers 1..6 in colour order
    std::vector<int> cookieWeight;  // same order
    std::vector<ITEM_TYPE> usingGingerbreads;
    std::vector<int> gingerbreadWeight;
    std::vector<int> gingerbreadMarkers;
    int maxGingerbread = 0;
    std::array<BoardTarget, 4> targets{};
    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;
    std::vector<int> collectibleCollectColumnMarkers;
    std::vector<int> collectibleCollectNodeMarkers;
    std::vector<int> collectibleGenerateMarkers;
    int collectibleMaxOnBoard = 0;
    int marshmallowMoreThanTarget = 0;

    int Cells() const { return column * row; }
    bool HasTarget(TARGET_TYPE type) const;

    // Weighted draws: a colour of weight w is w times as likely as one of
    // weight 1; weights of 0 or less never come up. A level with nothing to
    // draw logs an error and yields the cookie of its first colour (blue if it
    // names none), so play goes on.
    ITEM_TYPE RandomCookie(Random& random) const;
    ITEM_TYPE FallbackCookie() const;
    int RandomColor(Random& random) const;
    ITEM_TYPE RandomGingerbread(Random& random) const;
};

// A level's cookie draw laid out once: the cookies that hold tickets, in
// colour order, with their weights. Draw gives what the level's RandomCookie
// gives from the same generator; a level with nothing to draw is left to it.
// Up to kTableTickets tickets, each ticket's cookie is looked up directly
// rather than found by counting through the weights.
class CookieTickets {
public:
    explicit CookieTickets(const BoardLevel& level);
    bool Empty() const { return total_ <= 0; }
    // Every new cookie is drawn here, so the common case is kept in line.
    ITEM_TYPE Draw(Random& random) const {
        if (byTicket_.empty()) return DrawByWeights(random);
        // The draw Random::Range(0, total_ - 1) makes.
        return byTicket_[static_cast<std::size_t>(ticket_(random))];
    }

private:
    struct Ticket {
        ITEM_TYPE cookie;
        int weight;
    };
    ITEM_TYPE DrawByWeights(Random& random) const;
    static constexpr long kTableTickets = 1024;
    std::vector<Ticket> tickets_;
    std::vector<ITEM_TYPE> byTicket_;  // empty past kTableTickets
    std::int64_t total_ = 0;
    WholeDraw ticket_;  // one of the tickets, for the table
};

// The board's copy of what the loader holds for the loaded level.
BoardLevel FromLoader(const LevelLoader& loader);

}  // namespace crumb
