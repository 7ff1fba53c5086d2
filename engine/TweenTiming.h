#pragma once

#include "engine/GameTime.h"

namespace crumb {

enum class LoopType {
    None,      // one play
    Loop,      // every play runs from the start again
    PingPong,  // plays run forwards and backwards in turn
};

// When a tween runs and how far along it is at a given moment. Everything
// is computed from the moment asked about, never summed frame by frame, so
// jumping over frames lands on exactly the state stepping through them
// reaches.
struct TweenTiming {
    static constexpr int kForever = -1;

    GameUnits start = 0;     // game time of the first play's start
    GameUnits duration = 0;  // one play; a whole number of ticks
    int plays = 1;           // kForever, or one or more
    LoopType loop = LoopType::None;

    bool Endless() const { return plays == kForever && duration > 0; }
    // Game time the last play ends; only meaningful when not Endless().
    GameUnits End() const;
    bool Finished(GameUnits now) const { return !Endless() && now >= End(); }

    // Share of the way through the current play at `now`, from 0 to 1,
    // running backwards in the reverse plays of a ping-pong. Before the
    // start it is 0; once finished it is where the last play ends.
    float Share(GameUnits now) const;
};

// The game time a tween of `seconds` lasts: the whole ticks a frame-by-frame
// tween needs to reach its end (0.2 s is exactly 12 ticks, although 0.2f *
// 60 rounds a hair above 12); nothing for zero or less.
GameUnits TweenDuration(float seconds);

}  // namespace crumb
