/*
 * Keeps completed slots in arrival order with a shown flag. Shown slots stay in the list, so
 * CheckShow goes on refusing them until Clear.
 */
#include "daily/MissionToastQueue.h"

#include <algorithm>

namespace crumb {

bool MissionToastQueue::CheckShow(int idx) {
    if (Contains(idx)) return false;
    slots_.emplace_back(idx, false);
    return true;
}

bool MissionToastQueue::Contains(int idx) const {
    return std::any_of(slots_.begin(), slots_.end(), [idx](const auto& slot) { return slot.first == idx; });
}

std::optional<int> MissionToastQueue::NextWaiting() const {
    // Asking does not mark the slot; the same one is returned until MarkShown is called.
    for (const auto& [idx, shown] : slots_)
        if (!shown) return idx;
    return std::nullopt;
}

void MissionToastQueue::MarkShown(int idx) {
    for (auto& [slot, shown] : slots_)
        if (slot == idx) shown = true;
}

}  // namespace crumb
