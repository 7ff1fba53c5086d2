#pragma once

#include "board/BoardServices.h"

#include <vector>

namespace crumb {

// Hands a finished level to each listener in turn: the player's progress
// first (it also answers which stars the level had), then the others. Each
// decides in its own layer what the result means to it.
class ResultListeners final : public LevelResults {
public:
    // Not owned; they must outlive this.
    explicit ResultListeners(std::vector<LevelResults*> listeners) : listeners_(std::move(listeners)) {}

    void OnLevelStarted(int level) override;
    int StarsBefore(int level) const override;
    void OnLevelFinished(const LevelResult& result) override;

private:
    std::vector<LevelResults*> listeners_;
};

}  // namespace crumb
