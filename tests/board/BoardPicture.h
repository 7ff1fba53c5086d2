#pragma once

#include "board/Board.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Boards drawn as text, one character a cell:
//   b g o p r y   plain cookies (blue, green, orange, purple, red, yellow)
//   .             a random cookie        _  an empty playable cell
//   #             a hole                 :  a pass-through cell
//   m marshmallow   1..6 chocolate of that many layers   @ rainbow   k collectible 1
//   C column breaker, R row breaker, B bomb breaker, X X breaker (red); more by legend.
// A second picture may give cages ('c') and waffles ('1'..'3').

namespace crumb::test {

struct Recorder : BoardHud, BoardPopups, BoardAudio, BoardEffects, BoardMissions, LevelResults, BoosterStocks {
    std::vector<std::string> sounds, opened, closed, effects;
    std::vector<LevelResult> results;
    int starsBefore = 0;
    std::map<BOOSTER_TYPE, int> stocks;
    int StarsBefore(int) const override { return starsBefore; }
    void OnLevelFinished(const LevelResult& result) override { results.push_back(result); }
    int Amount(BOOSTER_TYPE type) const override {
        const auto found = stocks.find(type);
        return found == stocks.end() ? 0 : found->second;
    }
    bool Use(BOOSTER_TYPE type) override {
        if (Amount(type) < 1) return false;
        --stocks[type];
        return true;
    }
    std::vector<std::string> stripes;  // path and rotation, "StripeAnim/StripeAnim5 90"
    std::vector<int> targetUpdates, missions;
    int movesShown = 0;
    void Play(std::string_view s) override { sounds.emplace_back(s); }
    void Open(std::string_view p) override { opened.emplace_back(p); }
    void Close(std::string_view p) override { closed.emplace_back(p); }
    void Show(std::string_view p, Vec3) override { effects.emplace_back(p); }
    void Stripe(std::string_view p, Vec3, float degrees) override {
        stripes.push_back(std::string(p) + " " + std::to_string(static_cast<int>(degrees)));
    }
    void AddProgress(int type, int, bool) override { missions.push_back(type); }
    void UpdateTargetAmount(int slot) override { targetUpdates.push_back(slot); }
    void DecreaseMoves(bool) override { --movesShown; }
    int Count(const std::vector<std::string>& v, std::string_view s) const {
        int n = 0;
        for (const auto& x : v) n += x == s ? 1 : 0;
        return n;
    }
};

BoardLevel LevelFromPicture(const std::vector<std::string>& items, const std::vector<std::string>& layers = {},
                            const std::map<char, ITEM_TYPE>& legend = {});
BoardLevel LevelFromPicture(std::initializer_list<const char*> items, std::initializer_list<const char*> layers = {},
                            const std::map<char, ITEM_TYPE>& legend = {});

struct BoardFixture {
    explicit BoardFixture(BoardLevel level, BoardSettings settings = {}, std::uint64_t seed = 7);
    Random random;
    Recorder recorder;
    Help help;
    std::unique_ptr<Board> board;

    // Lays the board out and makes it wait for the player at once (no popup).
    Board& Ready();
    // Press on the cell, drag one cell the way given (dx, dy in cells, y up), release.
    void Drag(int i, int j, int dx, int dy);
    void Touch(TouchKind kind, Vec3 world, Tick delay = 0);
    // Fast play until the board waits for the player again (or `seconds` pass).
    void RunUntilIdle(float seconds = 60.0f);
    void RunFor(float seconds);
    Vec3 Cell(int i, int j) { return board->NodeLocalPosition(i, j); }
    // The board as a picture in the same characters ('_' empty, '#' hole).
    std::vector<std::string> Picture() const;
    // Cells whose piece is being destroyed, as a picture ('x' destroying, '.' other).
    std::vector<std::string> Destroying() const;
};

char CharOf(ITEM_TYPE type);

// A board of three colours in which no line of three can be found.
std::vector<std::string> Quilt(int rows, int columns);

}  // namespace crumb::test
