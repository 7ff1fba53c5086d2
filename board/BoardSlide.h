#pragma once

#include "engine/GameTime.h"

namespace crumb {

// The board's slide along x, out of sight and back, around the regeneration
// of a dead board: how far it stands off its place at a tick.
class BoardSlide {
public:
    static constexpr float kSeconds = 0.5f;
    // Slides from where the board stands at `now` to `x`, over kSeconds.
    void To(float x, Tick now);
    float OffsetAt(Tick now) const;

private:
    float from_ = 0.0f, to_ = 0.0f;
    Tick begin_ = 0, end_ = 0;
};

}  // namespace crumb
