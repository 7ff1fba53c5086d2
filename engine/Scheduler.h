#pragma once

#include "engine/GameTime.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace crumb {

// Refers to a started routine; reads as stopped once the routine ends.
struct RoutineHandle {
    int slot = -1;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot >= 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// The routines started on behalf of one owner (a component): they are
// stopped together when the owner stops them or dies. The owner keeps this
// small record; the scheduler links the owner's routines through it.
struct RoutineOwner {
    int first = -1;
};

// Runs routines in game time. Timed waits sit in one queue ordered by (due
// time, sequence), so routines due together resume in the order they began
// waiting, and the next due moment is known without scanning anything.
// Next-frame, end-of-frame and fixed-step waiters keep lists of their own.
//
// Start() runs the routine's first step at once, inside the caller's frame
// phase, as a game engine's StartCoroutine does: everything before the first
// co_await happens before Start() returns.
//
// A stop asked for while the routine (or a child it awaits) is running takes
// effect once it next suspends, never in the middle of a step.
class Scheduler {
public:
    explicit Scheduler(GameTime& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Routine routine, RoutineOwner* owner = nullptr);
    void Stop(RoutineHandle handle);
    void StopAll(RoutineOwner& owner);
    bool IsAlive(RoutineHandle handle) const;

    // The frame's routine phases, in the order the frame loop calls them.
    void RunFixedSteps() {
        // Steps pass without work while nobody waits for one; a routine that
        // begins waiting catches up with the steps passed until then.
        stepsCheckedAt_ = time_.now();
        if (!fixedStep_.empty() && stepsCheckedAt_ >= (fixedStepsDone_ + 1) * kUnitsPerFixedStep) RunFixedStepsDue();
    }
    void RunDue() {
        // Most frames nobody is due. A stale entry on top may say yes when
        // nobody is; the full pass finds that out.
        if (!nextFrame_.empty() || (!timed_.empty() && timed_.front().due <= time_.now())) RunDueWaits();
    }
    void RunEndOfFrame() {
        if (!frameEnd_.empty()) ResumeWaiters(frameEnd_);
    }
    // What the fixed-step phases of idle ticks skipped up to now leave
    // behind: nobody was due, and their time counts as checked.
    void SkipIdleFixedSteps() { stepsCheckedAt_ = time_.now(); }

    // Whether a routine waits for the next frame or the end of this one: then
    // the next tick has work, whatever else is due.
    bool WaitsForNextFrame() const { return !nextFrame_.empty() || !frameEnd_.empty(); }
    // The next tick at which a waiting routine wakes (kNeverTick if none).
    Tick NextDueTick();
    // The same, after answering ahead of their frames the state polls
    // (WaitWhileState) due on or before tick `last` where nothing else wakes
    // before them: each that still holds is put back as its frame would put
    // it, and that frame need not run. Only between frames, for a caller
    // that knows no frame system or component has work up to `last` and
    // then runs on to the returned tick (or past `last`) without touching
    // the game.
    Tick AnswerStatePolls(Tick last);

    // One line per live routine, "name: what it waits for", with the child a
    // routine awaits indented beneath it.
    std::vector<std::string> Listing() const;
    std::size_t LiveCount() const { return live_; }

    const GameTime& time() const { return time_; }

private:
    friend bool detail::Sleep(Routine::promise_type&, GameUnits);
    friend bool detail::WaitFrame(Routine::promise_type&);
    friend bool detail::WaitFrameEnd(Routine::promise_type&);
    friend bool detail::WaitFixedStep(Routine::promise_type&);
    friend bool detail::Poll(Routine::promise_type&, bool (*)(void*), void*, bool, GameUnits);
    friend std::coroutine_handle<> detail::StartChild(Routine::promise_type&, Routine::Handle);
    friend std::coroutine_handle<> detail::FinishRoutine(Routine::promise_type&);
    friend void detail::Release(Routine::promise_type&);

    enum class Wait : std::uint8_t { None, Seconds, Frame, FrameEnd, FixedStep, While, WhileState, Child, Done };
    static bool Polls(Wait wait) { return wait == Wait::While || wait == Wait::WhileState; }

    // Padded to a power of two, so that finding a slot by its number (which
    // every step of the scheduler does) is a shift rather than a multiply.
    struct alignas(128) Slot {
        Routine::Handle handle;
        Routine owned;          // top-level routines are owned here; children by their parent's frame
        std::uint32_t generation = 0;
        std::uint64_t ticket = 0;  // sequence of the wait it is in; stale queue entries differ
        int parent = -1;
        int root = -1;  // the top-level routine of its chain of parents: it runs when this one does
        int child = -1;
        int nextFree = -1;
        RoutineOwner* owner = nullptr;
        int prevOwned = -1;
        int nextOwned = -1;
        Wait wait = Wait::None;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        GameUnits wakeAt = 0;
        bool (*check)(void*) = nullptr;
        void* checkContext = nullptr;
        GameUnits pollEvery = 0;  // 0: on the poll period; else this long after each check
    };
    struct Timed {
        GameUnits due;
        std::uint64_t sequence;
        int slot;
    };
    // Timed order: by due time, then by sequence.
    static bool Earlier(const Timed& a, const Timed& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    }
    struct Waiter {
        std::uint64_t sequence;
        int slot;
        Tick since;
    };

    void RunFixedStepsDue();
    Tick NextFixedStepTick() const;
    void RunDueWaits();
    int Allocate(Routine::Handle handle);
    void Free(int slot);
    std::uint64_t Enlist(int slot, Wait wait);
    bool Current(int slot, std::uint64_t sequence) const;
    void Resume(int slot);
    void Settle(int root);
    void Destroy(int root);
    int RootOf(int slot) const;
    void Link(int slot, RoutineOwner& owner);
    void Unlink(int slot);
    void PushTimed(GameUnits due, std::uint64_t sequence, int slot);
    void PopTimed();
    void SiftUp(std::size_t place);
    void SiftDown(std::size_t place);
    void SinkTop(const Timed& entry);
    void DropStaleTimed();
    // Whether the earliest live timed wait is due by `now`.
    bool TimedDue(GameUnits now);
    // Wakes the earliest timed wait, which is due.
    void WakeEarliestTimed();
    void ResumeWaiters(std::vector<Waiter>& list);
    void ListSlot(int slot, int depth, std::vector<std::string>& lines) const;

    GameTime& time_;
    std::vector<Slot> slots_;
    int firstFree_ = -1;
    std::size_t live_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::vector<Timed> timed_;  // a binary heap, earliest on top
    std::vector<Waiter> nextFrame_;
    std::vector<Waiter> frameEnd_;
    std::vector<Waiter> fixedStep_;
    std::vector<Waiter> spare_;
    std::int64_t fixedStepsDone_ = 0;
    GameUnits stepsCheckedAt_ = 0;  // the game time of the latest fixed-step phase
    bool steppingFixed_ = false;    // inside that phase's steps
    bool closing_ = false;
};

}  // namespace crumb
