#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace crumb {

class Item;

// A match list: the pieces of one run, in the order the search found them.
using MatchList = std::vector<Item*>;

// The board match table: one match list per cell whose search found a run, in
// cell order. Stored flat so a search of the whole board allocates nothing once
// the buffers have grown.
class MatchTable {
public:
    void Clear() {
        used_ = 0;
        starts_.clear();
    }
    void Add(std::span<Item* const> list) {
        const std::span<Item*> places = AddList(list.size());
        std::copy(list.begin(), list.end(), places.begin());
    }
    // Adds a list of `count` pieces and hands back its places, to be filled
    // in order.
    std::span<Item*> AddList(std::size_t count) {
        // Tables are often made afresh for one cascade: room for a busy pass
        // at once rather than growing from a single piece.
        const std::size_t from = used_;
        used_ += count;
        // The buffers only grow; the places of pieces_ past used_ are left
        // over from earlier searches and are written before they are read.
        if (used_ > pieces_.size() || starts_.size() == starts_.capacity()) Grow();
        starts_.push_back(static_cast<std::uint32_t>(from));
        return {pieces_.data() + from, count};
    }
    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    std::span<Item* const> operator[](std::size_t k) const {
        const std::size_t from = starts_[k];
        const std::size_t to = k + 1 < starts_.size() ? starts_[k + 1] : used_;
        return {pieces_.data() + from, to - from};
    }

private:
    // Kept out of line (in board/BoardMatch.cpp) so that adding a list stays
    // small enough to be inlined where the searches fill tables.
    void Grow();
    static constexpr std::size_t kFirstLists = 32, kFirstPieces = 128;
    std::vector<Item*> pieces_;
    std::size_t used_ = 0;  // the places of pieces_ the lists hold
    std::vector<std::uint32_t> starts_;
};

}  // namespace crumb
