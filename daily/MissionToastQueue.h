#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace crumb {

// The slots whose completion toast is waiting or was shown, in the order
// they completed; a slot is toasted once a day.
class MissionToastQueue {
public:
    // Adds `idx` as waiting; false when it is already in the queue.
    bool CheckShow(int idx);
    bool Contains(int idx) const;
    // The first slot still waiting.
    std::optional<int> NextWaiting() const;
    void MarkShown(int idx);
    void Clear() { slots_.clear(); }

private:
    std::vector<std::pair<int, bool>> slots_;  // slot, shown
};

}  // namespace crumb
