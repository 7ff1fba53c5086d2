#pragma once

#include "engine/GameTime.h"

#include <coroutine>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace crumb {

// Names a routine in Scheduler::Listing(). Give it as the coroutine's last
// parameter with a default, so the name sits where the routine is declared:
//   Routine Fall(int column, RoutineName = "Board.Fall");
// or rename a routine object with Routine::Named.
struct RoutineName {
    const char* text;
    constexpr RoutineName(const char* name) : text(name) {}  // NOLINT: implicit on purpose
};

// What a routine may wait for. Any other co_await does not compile.
struct WaitSeconds {  // game time: pauses with time scale 0
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
};
struct NextFrame {};      // the routines phase of the next frame
struct EndOfFrame {};     // the end-of-frame phase (this frame's, if it is still to come)
struct NextFixedStep {};  // the next 0.02 s step of game time
// Checked at once, then every 0.1 s of game time; resumes on the first check
// that finds it false. A lambda given here may capture `this` or plain values;
// build a lambda whose captures have destructors into a named local first
// (g++ 12 destroys such a capture twice inside a co_await expression).
template <class Predicate>
struct WaitWhile {
    Predicate predicate;
    explicit WaitWhile(Predicate p) : predicate(std::move(p)) {}
};
// A WaitWhile whose condition reads nothing but the game's state (no clock,
// no tick) and changes nothing. Between frames nothing changes that state, so
// a runner jumping over idle ticks may check it ahead of its frame and skip
// the frames in which it only finds that it still holds
// (Game::NextWorkTick(limit)). Everything else about it is WaitWhile's.
template <class Predicate>
struct WaitWhileState {
    Predicate predicate;
    explicit WaitWhileState(Predicate p) : predicate(std::move(p)) {}
};
// `while (condition) co_await WaitSeconds(seconds);` for a condition on the
// game's state alone, as WaitWhileState's: checked at once, then `seconds`
// after each check that finds it still true, so its checks keep the times
// of that loop while a jumping runner answers them between frames.
template <class Predicate>
struct SleepWhileState {
    Predicate predicate;
    float seconds;
    SleepWhileState(Predicate p, float s) : predicate(std::move(p)), seconds(s) {}
};

class Scheduler;

// A timed routine: a C++20 coroutine that waits in game time. The object owns
// its coroutine: it starts suspended, stays suspended at its end, and
// destroying it cancels the coroutine together with the child it awaits.
// Routines take their arguments by value; coroutine lambdas capture nothing.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    std::string_view Name() const;
    // Gives the routine a name for the listing (replacing the declared one).
    Routine Named(std::string name) &&;

    Handle handle() const { return handle_; }

private:
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

namespace detail {
// The scheduler's side of the awaitables (Scheduler.cpp). Each returns false
// when the routine runs without a scheduler, which lets it go on at once.
bool Sleep(Routine::promise_type& self, GameUnits delay);
bool WaitFrame(Routine::promise_type& self);
bool WaitFrameEnd(Routine::promise_type& self);
bool WaitFixedStep(Routine::promise_type& self);
// `every` 0 polls on the 0.1 s period of WaitWhile; otherwise that long
// after each check.
bool Poll(Routine::promise_type& self, bool (*check)(void*), void* context, bool stateOnly, GameUnits every);
std::coroutine_handle<> StartChild(Routine::promise_type& parent, Routine::Handle child);
std::coroutine_handle<> FinishRoutine(Routine::promise_type& self);
void Release(Routine::promise_type& self);
}  // namespace detail

struct Routine::promise_type {
    promise_type() = default;
    // Picks the name out of the coroutine's parameters, if one is a RoutineName.
    template <class... Args>
    explicit promise_type(const Args&... args) {
        (TakeName(args), ...);
    }
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() { detail::Release(*this); }

    // Frames come from a free list: a cascade starts and ends many small
    // routines, and the general allocator would dominate their cost.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept {
            return detail::FinishRoutine(self.promise());
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    template <bool (*Register)(promise_type&)>
    struct SimpleAwaiter {
        promise_type* self;
        bool await_ready() noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>) noexcept { return Register(*self); }
        void await_resume() noexcept {}
    };
    struct SleepAwaiter {
        promise_type* self;
        GameUnits delay;
        bool await_ready() noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>) noexcept { return detail::Sleep(*self, delay); }
        void await_resume() noexcept {}
    };
    template <class Predicate, bool StateOnly>
    struct PollAwaiter {
        promise_type* self;
        Predicate predicate;
        GameUnits every = 0;
        bool await_ready() { return !static_cast<bool>(predicate()); }
        bool await_suspend(std::coroutine_handle<>) noexcept {
            return detail::Poll(*self, &Check, this, StateOnly, every);
        }
        void await_resume() noexcept {}
        static bool Check(void* me) { return static_cast<bool>(static_cast<PollAwaiter*>(me)->predicate()); }
    };
    struct ChildAwaiter {
        promise_type* self;
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept {
            return detail::StartChild(*self, child);
        }
        void await_resume() noexcept {}
    };

    SleepAwaiter await_transform(WaitSeconds wait) noexcept {
        return {this, TicksFor(wait.seconds) * kUnitsPerTick};
    }
    SimpleAwaiter<&detail::WaitFrame> await_transform(NextFrame) noexcept { return {this}; }
    SimpleAwaiter<&detail::WaitFrameEnd> await_transform(EndOfFrame) noexcept { return {this}; }
    SimpleAwaiter<&detail::WaitFixedStep> await_transform(NextFixedStep) noexcept { return {this}; }
    template <class Predicate>
    PollAwaiter<Predicate, false> await_transform(WaitWhile<Predicate> wait) {
        return {this, std::move(wait.predicate)};
    }
    template <class Predicate>
    PollAwaiter<Predicate, true> await_transform(WaitWhileState<Predicate> wait) {
        return {this, std::move(wait.predicate)};
    }
    template <class Predicate>
    PollAwaiter<Predicate, true> await_transform(SleepWhileState<Predicate> wait) {
        return {this, std::move(wait.predicate), TicksFor(wait.seconds) * kUnitsPerTick};  // as WaitSeconds
    }
    ChildAwaiter await_transform(Routine&& child) noexcept { return {this, child.handle()}; }
    ChildAwaiter await_transform(Routine& child) noexcept { return {this, child.handle()}; }

    std::string_view name() const { return ownedName.empty() ? std::string_view(staticName) : ownedName; }

    // Set by the scheduler when the routine first runs under it.
    Scheduler* scheduler = nullptr;
    int slot = -1;
    std::coroutine_handle<> continuation;  // the parent awaiting this routine
    const char* staticName = "routine";
    std::string ownedName;

private:
    void TakeName(const RoutineName& name) { staticName = name.text; }
    template <class T>
    void TakeName(const T&) {}
};

}  // namespace crumb
