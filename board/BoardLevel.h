#pragma once

#include "engine/Random.h"
#include "level/LevelFields.h"
#include "model/Kinds.h"

#include <cstdint>
#include <vector>

// What the board reads of the loaded level: the board never reads the level
// file itself. It copies the loader's fields (FromLoader); tests build them
// from small text pictures.

namespace crumb {

class LevelLoader;

// The level as the board plays it, with the board's own draws over it (the
// loader draws from the game's generator; the board from the one it is given).
struct BoardLevel : LevelFields {
    // Weighted draws: a colour of weight w is w times as likely as one of
    // weight 1; weights of 0 or less never come up. A level with nothing to
    // draw logs an error and yields the cookie of its first colour (blue if it
    // names none), so play goes on.
    ITEM_TYPE RandomCookie(Random& random) const;
    ITEM_TYPE FallbackCookie() const;
    int RandomColor(Random& random) const;
    ITEM_TYPE RandomGingerbread(Random& random) const;
};

// A level's cookie draw laid out once. Draw gives what the level's
// RandomCookie gives from the same generator: up to kTableTickets tickets,
// each ticket's cookie is looked up directly rather than found by counting
// through the weights; past them (and with nothing to draw) the level draws.
class CookieTickets {
public:
    // The level must outlive the tickets.
    explicit CookieTickets(const BoardLevel& level);
    // Every new cookie is drawn here, so the common case is kept in line.
    ITEM_TYPE Draw(Random& random) const {
        if (byTicket_.empty()) return level_->RandomCookie(random);
        // The draw Random::Range(0, tickets - 1) makes.
        return byTicket_[static_cast<std::size_t>(ticket_(random))];
    }

private:
    static constexpr long kTableTickets = 1024;
    const BoardLevel* level_;
    std::vector<ITEM_TYPE> byTicket_;  // empty past kTableTickets
    WholeDraw ticket_;  // one of the tickets, for the table
};

// The board's copy of what the loader holds for the loaded level.
BoardLevel FromLoader(const LevelLoader& loader);

}  // namespace crumb
