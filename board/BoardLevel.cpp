#include "board/BoardLevel.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "level/LevelLoader.h"
#include "model/ItemRules.h"

#include <algorithm>

namespace crumb {

namespace {

// A ticket in [0, total), total > 0, counted in 64 bits: weights that add up
// past 2^31 must not wrap (nor, at 2^32, leave nothing to draw from). The
// same numbers as Random::Range(0, total - 1) wherever that fits, so a seed
// replays the same game.
std::int64_t DrawTicket(Random& random, std::int64_t total) {
    return static_cast<std::int64_t>(WholeDraw(static_cast<std::uint64_t>(total))(random));
}

// One draw over `count` kinds given by `kindAt(i)` and their weights; only
// kinds of `group` hold tickets.
template <class KindAt>
ITEM_TYPE WeightedDraw(std::size_t count, KindAt kindAt, const std::vector<int>& weights, ItemGroup group,
                       Random& random, ITEM_TYPE fallback, const char* what) {
    const std::size_t kinds = std::min(count, weights.size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < kinds; ++i)
        if (GroupOf(kindAt(i)) == group && weights[i] > 0) total += weights[i];
    if (total <= 0) {
        Log().error("Level has no {} to draw from (every weight is 0 or none is enabled)", what);
        return fallback;
    }
    std::int64_t ticket = DrawTicket(random, total);
    for (std::size_t i = 0; i < kinds; ++i) {
        if (GroupOf(kindAt(i)) != group || weights[i] <= 0) continue;
        if (ticket < weights[i]) return kindAt(i);
        ticket -= weights[i];
    }
    return fallback;
}

}  // namespace

bool BoardLevel::HasTarget(TARGET_TYPE type) const {
    for (const BoardTarget& t : targets)
        if (t.type == type) return true;
    return false;
}

// With nothing to draw, play goes on with a colour the level uses: its first
// one; blue only when it names none.
ITEM_TYPE BoardLevel::FallbackCookie() const {
    for (int color : usingColors)
        if (const ITEM_TYPE cookie = TypeOf(ItemGroup::COOKIE, color); GroupOf(cookie) == ItemGroup::COOKIE)
            return cookie;
    return ITEM_TYPE::COOKIE_1;
}

ITEM_TYPE BoardLevel::RandomCookie(Random& random) const {
    // Drawn on every refill: the cookie of each colour is named as it is read.
    const auto cookieAt = [this](std::size_t i) { return TypeOf(ItemGroup::COOKIE, usingColors[i]); };
    return WeightedDraw(usingColors.size(), cookieAt, cookieWeight, ItemGroup::COOKIE, random, FallbackCookie(),
                        "cookie colour");
}

int BoardLevel::RandomColor(Random& random) const { return ColorOf(RandomCookie(random)); }

CookieTickets::CookieTickets(const BoardLevel& level) {
    const std::size_t kinds = std::min(level.usingColors.size(), level.cookieWeight.size());
    for (std::size_t i = 0; i < kinds; ++i) {
        const ITEM_TYPE cookie = TypeOf(ItemGroup::COOKIE, level.usingColors[i]);
        const int weight = level.cookieWeight[i];
        if (GroupOf(cookie) != ItemGroup::COOKIE || weight <= 0) continue;
        tickets_.push_back({cookie, weight});
        total_ += weight;
    }
    if (total_ > kTableTickets || total_ <= 0) return;
    ticket_ = WholeDraw(static_cast<std::uint64_t>(total_));
    byTicket_.reserve(static_cast<std::size_t>(total_));
    for (const Ticket& t : tickets_) byTicket_.insert(byTicket_.end(), static_cast<std::size_t>(t.weight), t.cookie);
}

ITEM_TYPE CookieTickets::DrawByWeights(Random& random) const {
    if (total_ <= 0) return ITEM_TYPE::COOKIE_1;  // nothing to draw: the level's own draw logs it
    std::int64_t ticket = DrawTicket(random, total_);
    for (const Ticket& t : tickets_) {
        if (ticket < t.weight) return t.cookie;
        ticket -= t.weight;
    }
    return ITEM_TYPE::COOKIE_1;
}

ITEM_TYPE BoardLevel::RandomGingerbread(Random& random) const {
    const auto gingerbreadAt = [this](std::size_t i) { return usingGingerbreads[i]; };
    return WeightedDraw(usingGingerbreads.size(), gingerbreadAt, gingerbreadWeight, ItemGroup::GINGERBREAD, random,
                        ITEM_TYPE::GINGERBREAD_1, "gingerbread colour");
}

}  // namespace crumb

namespace crumb {

BoardLevel FromLoader(const LevelLoader& loader) {
    BoardLevel level;
    level.level = loader.level;
    level.column = loader.column;
    level.row = loader.row;
    level.moves = loader.moves;
    level.tileLayerData = loader.tileLayerData;
    level.waffleLayerData = loader.waffleLayerData;
    level.itemLayerData = loader.itemLayerData;
    level.cageLayerData = loader.cageLayerData;
    level.usingColors = loader.usingColors;
    level.cookieWeight = loader.cookieWeight;
    level.usingGingerbreads = loader.usingGingerbreads;
    level.gingerbreadWeight = loader.gingerbreadWeight;
    level.gingerbreadMarkers = loader.gingerbreadMarkers;
    level.maxGingerbread = loader.maxGingerbread;
    level.targets = {BoardTarget{loader.target1Type, loader.target1Amount, loader.target1Color},
                     BoardTarget{loader.target2Type, loader.target2Amount, loader.target2Color},
                     BoardTarget{loader.target3Type, loader.target3Amount, loader.target3Color},
                     BoardTarget{loader.target4Type, loader.target4Amount, loader.target4Color}};
    level.score1Star = loader.score1Star;
    level.score2Star = loader.score2Star;
    level.score3Star = loader.score3Star;
    level.collectibleCollectColumnMarkers = loader.collectibleCollectColumnMarkers;
    level.collectibleCollectNodeMarkers = loader.collectibleCollectNodeMarkers;
    level.collectibleGenerateMarkers = loader.collectibleGenerateMarkers;
    level.collectibleMaxOnBoard = loader.collectibleMaxOnBoard;
    level.marshmallowMoreThanTarget = loader.marshmallowMoreThanTarget;
    return level;
}

}  // namespace crumb
