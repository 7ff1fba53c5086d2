#include "app/ResultListeners.h"

namespace crumb {

int ResultListeners::StarsBefore(int level) const {
    return listeners_.empty() ? 0 : listeners_.front()->StarsBefore(level);
}

void ResultListeners::OnLevelFinished(const LevelResult& result) {
    for (LevelResults* listener : listeners_) listener->OnLevelFinished(result);
}

}  // namespace crumb
