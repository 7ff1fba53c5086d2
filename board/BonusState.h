#pragma once

#include "board/Item.h"
#include "engine/Scheduler.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace crumb {

// How far the end-of-level bonus has come: the moves left turn plain cookies
// into breakers, which then fire. A tap skips the show: the bonus starts again
// at the step it was in, without its pauses.
struct BonusState {
    enum class Step : std::uint8_t { None, Opening, Converting, Firing, Closing, Done };
    Step step = Step::None;
    bool fast = false;   // the player asked to skip the show
    bool pause = false;  // the bonus sits in a pause: it can start again from its step
    RoutineHandle routine;
    std::vector<ItemRef> chosen;  // the plain cookies the remaining moves turn
    std::size_t turned = 0, broken = 0;

    bool Running() const { return step != Step::None && step != Step::Done; }
};

}  // namespace crumb
