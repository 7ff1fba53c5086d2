#pragma once

#include "model/Kinds.h"

#include <vector>

namespace crumb {

// One of the level's four targets.
struct LevelTarget {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int amount = 0;
    int color = 0;
};

// What a level file says, as the loader reads it and the board plays it:
// the loader fills these, the board keeps its own copy, tests build one from
// a small text picture. Every cell list is row-major: cell (i, j) is at
// i * column + j.
struct LevelFields {
    int level = 0;
    int column = 0;
    int row = 0;
    int moves = 0;
    std::vector<TILE_TYPE> tileLayerData;
    std::vector<WAFFLE_TYPE> waffleLayerData;
    std::vector<ITEM_TYPE> itemLayerData;
    std::vector<CAGE_TYPE> cageLayerData;
    // The plain cookies that may appear, their colour numbers (1..6) and
    // their weights: parallel lists in colour order.
    std::vector<ITEM_TYPE> usingCookies;
    std::vector<int> usingColors;
    std::vector<int> cookieWeight;
    std::vector<ITEM_TYPE> usingGingerbreads;
    std::vector<int> gingerbreadWeight;  // same order
    std::vector<int> gingerbreadMarkers;
    int maxGingerbread = 0;
    TARGET_TYPE target1Type = TARGET_TYPE::NONE;
    TARGET_TYPE target2Type = TARGET_TYPE::NONE;
    TARGET_TYPE target3Type = TARGET_TYPE::NONE;
    TARGET_TYPE target4Type = TARGET_TYPE::NONE;
    int target1Amount = 0;
    int target2Amount = 0;
    int target3Amount = 0;
    int target4Amount = 0;
    int target1Color = 0;
    int target2Color = 0;
    int target3Color = 0;
    int target4Color = 0;
    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;
    std::vector<int> collectibleCollectColumnMarkers;
    std::vector<int> collectibleCollectNodeMarkers;
    std::vector<int> collectibleGenerateMarkers;
    int collectibleMaxOnBoard = 0;
    int marshmallowMoreThanTarget = 0;

    int Cells() const { return column * row; }
    // Slot 1..4.
    LevelTarget Target(int slot) const {
        switch (slot) {
        case 1: return {target1Type, target1Amount, target1Color};
        case 2: return {target2Type, target2Amount, target2Color};
        case 3: return {target3Type, target3Amount, target3Color};
        default: return {target4Type, target4Amount, target4Color};
        }
    }
    void SetTarget(int slot, LevelTarget target) {
        TARGET_TYPE* const types[] = {&target1Type, &target2Type, &target3Type, &target4Type};
        int* const amounts[] = {&target1Amount, &target2Amount, &target3Amount, &target4Amount};
        int* const colors[] = {&target1Color, &target2Color, &target3Color, &target4Color};
        const auto at = static_cast<std::size_t>(slot - 1);
        *types[at] = target.type;
        *amounts[at] = target.amount;
        *colors[at] = target.color;
    }
    bool HasTarget(TARGET_TYPE type) const {
        return target1Type == type || target2Type == type || target3Type == type || target4Type == type;
    }
};

}  // namespace crumb
