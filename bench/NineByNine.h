#pragma once

#include "board/BoardLevel.h"

namespace crumb::bench {

// A 9 x 9 level of six colours dealt at random, whose only target is a score
// that is never counted, so the level stays open however long a benchmark plays.
inline BoardLevel NineByNine(int moves) {
    BoardLevel level;
    level.level = 100;
    level.row = level.column = 9;
    level.moves = moves;
    level.tileLayerData.assign(81, TILE_TYPE::LIGHT_TILE);
    level.waffleLayerData.assign(81, WAFFLE_TYPE::NONE);
    level.itemLayerData.assign(81, ITEM_TYPE::COOKIE_RAMDOM);
    level.cageLayerData.assign(81, CAGE_TYPE::NONE);
    level.usingColors = {1, 2, 3, 4, 5, 6};
    level.cookieWeight = {1, 1, 1, 1, 1, 1};
    level.SetTarget(1, {TARGET_TYPE::SCORE, 1, 0});
    level.score1Star = 1000;
    level.score2Star = 2000;
    level.score3Star = 3000;
    return level;
}

}  // namespace crumb::bench
