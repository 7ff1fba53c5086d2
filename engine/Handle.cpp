#include "engine/Handle.h"

#include <vector>

namespace crumb {
namespace {

struct EntitySlot {
    Entity* entity = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

// One table for the whole game thread. A game runs on one thread; bots that
// play in parallel do so in separate threads each with its own table.
struct EntityTable {
    std::vector<EntitySlot> slots{EntitySlot{}};  // slot 0: the empty handle
    std::uint32_t firstFree = 0;
};

EntityTable& Table() {
    thread_local EntityTable table;
    return table;
}

}  // namespace

Entity::Entity() {
    EntityTable& table = Table();
    if (table.firstFree != 0) {
        slot_ = table.firstFree;
        table.firstFree = table.slots[slot_].nextFree;
    } else {
        slot_ = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    EntitySlot& slot = table.slots[slot_];
    slot.entity = this;
    slot.nextFree = 0;
    generation_ = slot.generation;
}

Entity::~Entity() {
    EntityTable& table = Table();
    EntitySlot& slot = table.slots[slot_];
    slot.entity = nullptr;
    ++slot.generation;
    slot.nextFree = table.firstFree;
    table.firstFree = slot_;
}

namespace detail {
Entity* LookUpEntity(std::uint32_t slot, std::uint32_t generation) {
    const EntityTable& table = Table();
    if (slot >= table.slots.size()) return nullptr;
    const EntitySlot& entry = table.slots[slot];
    return entry.generation == generation ? entry.entity : nullptr;
}
}  // namespace detail

}  // namespace crumb
