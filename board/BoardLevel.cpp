/*
 * Draws cookie and gingerbread kinds by the level's weights, and copies those level fields from
 * the loader. Each draw asks WeightedPick for an index into the level's list; when none comes back
 * it logs an error and returns a fallback, so callers get a usable kind. CookieTickets lays the
 * cookie weights out as a table when constructed, so later changes to the level's weights do not
 * reach a table already filled.
 */
#include "board/BoardLevel.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "level/LevelLoader.h"
#include "level/WeightedDraw.h"
#include "model/ItemRules.h"

#include <algorithm>
#include <utility>

namespace crumb {

// With nothing to draw, play goes on with a colour the level uses: its first
// one; blue only when it names none.
ITEM_TYPE BoardLevel::FallbackCookie() const {
    for (int color : usingColors)
        if (const ITEM_TYPE cookie = TypeOf(ItemGroup::COOKIE, color); GroupOf(cookie) == ItemGroup::COOKIE)
            return cookie;
    return ITEM_TYPE::COOKIE_1;
}

ITEM_TYPE BoardLevel::RandomCookie(Random& random) const {
    // The cookie of each colour is named as it is read.
    const auto cookieAt = [this](std::size_t i) { return TypeOf(ItemGroup::COOKIE, usingColors[i]); };
    // A colour without a cookie type takes no part in the draw, whatever its weight.
    const auto holdsTickets = [&](std::size_t i) { return GroupOf(cookieAt(i)) == ItemGroup::COOKIE; };
    if (const auto pick = WeightedPick(usingColors.size(), holdsTickets, cookieWeight, random)) return cookieAt(*pick);
    Log().error("Level has no cookie colour to draw from (every weight is 0 or none is enabled)");
    return FallbackCookie();
}

int BoardLevel::RandomColor(Random& random) const { return ColorOf(RandomCookie(random)); }

ITEM_TYPE BoardLevel::RandomGingerbread(Random& random) const {
    const auto holdsTickets = [this](std::size_t i) { return GroupOf(usingGingerbreads[i]) == ItemGroup::GINGERBREAD; };
    if (const auto pick = WeightedPick(usingGingerbreads.size(), holdsTickets, gingerbreadWeight, random))
        return usingGingerbreads[*pick];
    Log().error("Level has no gingerbread colour to draw from (every weight is 0 or none is enabled)");
    return ITEM_TYPE::GINGERBREAD_1;
}

CookieTickets::CookieTickets(const BoardLevel& level) : level_(&level) {
    // The two lists may differ in length; entries without a partner are ignored.
    const std::size_t kinds = std::min(level.usingColors.size(), level.cookieWeight.size());
    std::vector<std::pair<ITEM_TYPE, int>> tickets;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < kinds; ++i) {
        const ITEM_TYPE cookie = TypeOf(ItemGroup::COOKIE, level.usingColors[i]);
        const int weight = level.cookieWeight[i];
        if (GroupOf(cookie) != ItemGroup::COOKIE || weight <= 0) continue;
        tickets.emplace_back(cookie, weight);
        total += weight;
    }
    // Leaving here keeps byTicket_ empty, which makes Draw fall back on RandomCookie.
    if (total > kTableTickets || total <= 0) return;
    ticket_ = WholeDraw(static_cast<std::uint64_t>(total));
    byTicket_.reserve(static_cast<std::size_t>(total));
    // Weights 2, 0 and 3 give five entries: two of the first cookie, then three of the third.
    for (const auto& [cookie, weight] : tickets)
        byTicket_.insert(byTicket_.end(), static_cast<std::size_t>(weight), cookie);
}

BoardLevel FromLoader(const LevelLoader& loader) {
    BoardLevel level;
    // Assigns only the LevelFields part, leaving the loader unchanged.
    static_cast<LevelFields&>(level) = loader;
    return level;
}

}  // namespace crumb
