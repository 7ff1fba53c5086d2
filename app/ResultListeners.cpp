/*
 * Forwards starts and finishes to the listeners in list order; only the first answers for stars,
 * and an empty list gives 0.
 */
#include "app/ResultListeners.h"

namespace crumb {

void ResultListeners::OnLevelStarted(int level) {
    for (LevelResults* listener : listeners_) listener->OnLevelStarted(level);
}

int ResultListeners::StarsBefore(int level) const {
    return listeners_.empty() ? 0 : listeners_.front()->StarsBefore(level);
}

void ResultListeners::OnLevelFinished(const LevelResult& result) {
    for (LevelResults* listener : listeners_) listener->OnLevelFinished(result);
}

}  // namespace crumb
