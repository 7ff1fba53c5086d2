#pragma once

#include <cstdint>
#include <vector>

// The board's own time line. The board runs in ticks of 1/60 s; inside one tick
// its work happens in fixed phases (see Board::Step). Everything the board waits
// for (a routine's wait, the start or end of a movement, a flying copy landing)
// is an event on this time line, so a tick with no event has no work at all and
// fast play can jump over it. Positions in between are computed from the tick.

namespace crumb {

using Tick = std::int64_t;

inline constexpr int kTicksPerSecond = 60;

// A wait of t seconds started at tick n ends at tick n + TicksFor(t). Rounded up,
// with a small tolerance so that 0.1 s is exactly 6 ticks, and never 0 ticks.
int TicksFor(float seconds);

// The order of work inside one tick.
enum class Phase : std::uint8_t { Input, FixedStep, Update, Routines, Tweens, EndOfFrame, Done };

// Fixed steps happen every 0.02 s of game time. Step k is due at the first tick
// whose time has reached k * 0.02 s.
Tick TickOfFixedStep(std::int64_t step);
std::int64_t LastFixedStepAt(Tick tick);  // the latest step due at or before the tick
inline constexpr float kFixedStepSeconds = 0.02f;

enum class EventKind : std::uint8_t {
    ResumeRoutine,
    TweenStart,
    TweenComplete,
    CopyLanded,
};

struct BoardEvent {
    Tick tick = 0;
    Phase phase = Phase::Routines;
    std::uint64_t seq = 0;
    EventKind kind = EventKind::ResumeRoutine;
    std::uint8_t tag = 0;         // which movement a tween event belongs to
    std::uint32_t index = 0;      // routine slot, piece slot or copy slot
    std::uint32_t generation = 0; // stale events (the target is gone) are dropped
};

// A min-heap of events ordered by (tick, phase, sequence): events of one phase of
// one tick run in the order they were scheduled, which keeps play deterministic.
class BoardClock {
public:
    Tick Now() const { return now_; }
    Phase CurrentPhase() const { return phase_; }
    void SetPhase(Phase phase) { phase_ = phase; }
    void Advance() {
        ++now_;
        phase_ = Phase::Input;
    }
    void JumpTo(Tick tick) {
        if (tick > now_) now_ = tick;
        phase_ = Phase::Input;
    }

    void Schedule(BoardEvent event);
    // The first tick at which `phase` has not yet run: this tick if its phase is
    // still to come, else the next one.
    Tick NextTickFor(Phase phase) const { return phase_ < phase ? now_ : now_ + 1; }

    bool HasDue(Phase phase) const;
    BoardEvent PopDue();
    Tick NextDueTick() const;  // -1 when nothing is scheduled
    bool Empty() const { return heap_.empty(); }
    void Clear() { heap_.clear(); }

private:
    static bool Later(const BoardEvent& a, const BoardEvent& b);

    Tick now_ = 0;
    Phase phase_ = Phase::Input;
    std::uint64_t seq_ = 0;
    std::vector<BoardEvent> heap_;
};

}  // namespace crumb
