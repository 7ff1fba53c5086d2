#pragma once

#include "board/BoardClock.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

// The board's routines: C++20 coroutines that wait on the board's time line.
// A routine object owns its coroutine until it is handed to RoutineHost::Start,
// which runs its first step at once (as a game engine's StartCoroutine does) and
// keeps it until it ends or is stopped. Awaitables: WaitSeconds, NextFrame,
// EndOfFrame, NextFixedStep and another routine (resumes when that child ends).
// Coroutine lambdas capture nothing; routines take their arguments by value.

namespace crumb {

class RoutineHost;

struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no routine
    explicit operator bool() const { return generation != 0; }
};

class BoardRoutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineHost* host = nullptr;
        std::uint32_t slot = 0;
        const char* name = "routine";

        BoardRoutine get_return_object() { return BoardRoutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    BoardRoutine() = default;
    explicit BoardRoutine(Handle h) : handle_(h) {}
    BoardRoutine(BoardRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    BoardRoutine& operator=(BoardRoutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    BoardRoutine(const BoardRoutine&) = delete;
    BoardRoutine& operator=(const BoardRoutine&) = delete;
    ~BoardRoutine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine starts it as a child and resumes the parent when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Seconds of game time, rounded up to whole ticks (TicksFor).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(BoardRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(BoardRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(BoardRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(BoardRoutine::Handle h) const;
    void await_resume() const noexcept {}
};

// Owns the running routines. Each lives in a slot with a generation, so an
// event or a handle for a routine that has ended or was stopped is recognised
// as stale and ignored.
class RoutineHost {
public:
    explicit RoutineHost(BoardClock& clock) : clock_(clock) {}
    ~RoutineHost();
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

    RoutineHandle Start(BoardRoutine routine, const char* name);
    // Stopping a routine that is running right now takes effect when it next
    // suspends, never in the middle of its step.
    void Stop(RoutineHandle handle);
    bool Running(RoutineHandle handle) const;
    void StopAll();

    void Resume(std::uint32_t slot, std::uint32_t generation);
    void ScheduleResume(std::uint32_t slot, Tick tick, Phase phase);

    // Names of live routines, for debugging.
    std::vector<const char*> Listing() const;
    std::size_t LiveCount() const;

    BoardClock& Clock() { return clock_; }

    // Internal: the coroutine machinery calls these.
    std::uint32_t Adopt(BoardRoutine::Handle h, const char* name, std::uint32_t parent);
    std::coroutine_handle<> Finished(std::uint32_t slot);
    void CollectFinished();

private:
    struct Slot {
        BoardRoutine::Handle handle;
        std::uint32_t generation = 1;
        std::uint32_t parent = kNoSlot;
        std::uint32_t child = kNoSlot;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    void RunStep(std::uint32_t slot);
    void Destroy(std::uint32_t slot);

    BoardClock& clock_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<BoardRoutine::Handle> finished_;
};

}  // namespace crumb
