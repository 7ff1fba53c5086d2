// What a careless or hostile level file may make the board count: weights
// past 32 bits, endless cascades, huge targets.
#include "tests/board/BoardPicture.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace crumb::test {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();

// Weights that add up past 2^31 (and to 2^32) once wrapped the draw's total:
// the rarest colour came up most, or the draw divided by zero.
TEST(BoardHostileLevel, WeightsAddingPast32BitsKeepTheirOdds) {
    struct Case {
        const char* name;
        std::vector<int> weights;
        int rareColour;
    };
    const Case cases[] = {
        {"past 2^31", {1, kMost, kMost}, 1},
        {"exactly 2^32", {kMost, kMost, 2}, 3},
        {"past a table of tickets", {kMost, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardLevel level;
        level.usingColors = {1, 2, 3};
        level.usingColors.resize(c.weights.size());
        level.cookieWeight = c.weights;
        const CookieTickets tickets(level);
        Random byLevel(5), byTickets(5);
        std::map<int, int> seen;
        for (int n = 0; n < 400; ++n) {
            const ITEM_TYPE drawn = level.RandomCookie(byLevel);
            ASSERT_EQ(tickets.Draw(byTickets), drawn);
            ++seen[ColorOf(drawn)];
        }
        EXPECT_LE(seen[c.rareColour], 1);
    }
}

}  // namespace
}  // namespace crumb::test
