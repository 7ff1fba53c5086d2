/*
 * Feeds the board's size, its cells row by row and the four target counts into one running hash,
 * so the result depends on the order of the calls as much as on the values.
 */
#include "app/BoardHash.h"

#include "board/Board.h"

#include <fmt/format.h>

namespace crumb {
namespace {

class Fnv1a {
public:
    void Add(std::int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            // Takes the lowest byte first, whatever the machine's byte order.
            hash_ ^= static_cast<std::uint64_t>(value >> (8 * byte)) & 0xffu;
            hash_ *= 0x100000001b3u;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

}  // namespace

std::uint64_t BoardHash(const Board& board) {
    Fnv1a hash;
    hash.Add(board.Rows());
    hash.Add(board.Columns());
    for (int i = 0; i < board.Rows(); ++i) {
        for (int j = 0; j < board.Columns(); ++j) {
            const Node& node = *board.GetNode(i, j);
            hash.Add(static_cast<std::int64_t>(node.tile.type));
            hash.Add(static_cast<std::int64_t>(node.waffle.type));
            // An empty cell still adds a value, -1, so each cell feeds exactly four.
            hash.Add(node.item ? static_cast<std::int64_t>(node.item->type) : -1);
            hash.Add(static_cast<std::int64_t>(node.cage.type));
        }
    }
    for (int slot = 1; slot <= 4; ++slot) hash.Add(board.TargetLeft(slot));
    return hash.value();
}

std::string BoardHashText(const Board& board) { return fmt::format("{:016x}", BoardHash(board)); }

}  // namespace crumb
