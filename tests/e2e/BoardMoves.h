#pragma once

// Finding a swap that lines up three on the board the automation file
// shows, for the window tests that play a level as a player would.
#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace crumb::e2e {

// The colour of a plain or striped cookie on the board (1..6), 0 for
// anything that does not line up by colour.
inline int ColourOf(int item) { return item >= 3 && item <= 26 ? (item - 3) / 4 + 1 : 0; }

struct Swap {
    int row, column, toRow, toColumn;
    bool operator==(const Swap&) const = default;
};

inline bool LinesUp(const std::vector<std::vector<int>>& colours, int row, int column) {
    const int colour = colours[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (colour == 0) return false;
    const int rows = static_cast<int>(colours.size());
    const int columns = static_cast<int>(colours[0].size());
    auto same = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < rows && c < columns && colours[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == colour;
    };
    int across = 1, down = 1;
    for (int c = column - 1; same(row, c); --c) ++across;
    for (int c = column + 1; same(row, c); ++c) ++across;
    for (int r = row - 1; same(r, column); --r) ++down;
    for (int r = row + 1; same(r, column); ++r) ++down;
    return across >= 3 || down >= 3;
}

// Every swap of two neighbours that lines three of a colour up, in board order.
inline std::vector<Swap> Swaps(const nlohmann::json& cells) {
    std::vector<std::vector<int>> colours;
    for (const nlohmann::json& row : cells) {
        colours.emplace_back();
        for (const nlohmann::json& cell : row) colours.back().push_back(ColourOf(cell.get<int>()));
    }
    std::vector<Swap> found;
    const int rows = static_cast<int>(colours.size());
    const int columns = rows ? static_cast<int>(colours[0].size()) : 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int r2 = r + dr, c2 = c + dc;
                if (r2 >= rows || c2 >= columns) continue;
                auto& a = colours[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                auto& b = colours[static_cast<std::size_t>(r2)][static_cast<std::size_t>(c2)];
                if (a == 0 || b == 0 || a == b) continue;
                std::swap(a, b);
                const bool lines = LinesUp(colours, r, c) || LinesUp(colours, r2, c2);
                std::swap(a, b);
                if (lines) found.push_back(Swap{r, c, r2, c2});
            }
        }
    }
    return found;
}

// A swap that lines three up, one that moves the wanted colour first.
inline std::optional<Swap> FindSwap(const nlohmann::json& cells, int wanted) {
    const std::vector<Swap> swaps = Swaps(cells);
    if (swaps.empty()) return std::nullopt;
    const auto colourAt = [&](int row, int column) {
        return ColourOf(cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get<int>());
    };
    for (const Swap& swap : swaps)
        if (colourAt(swap.row, swap.column) == wanted || colourAt(swap.toRow, swap.toColumn) == wanted) return swap;
    return swaps.front();
}

}  // namespace crumb::e2e
