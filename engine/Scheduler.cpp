#include "engine/Scheduler.h"

#include "engine/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace crumb {
namespace {

constexpr GameUnits kPollPeriod = 6 * kUnitsPerTick;  // 0.1 s

// A poll that still holds at `now` (its entry was due at `due`) is checked
// again on the next point of its period, or, for a loop of sleeps, one
// sleep after this check.
GameUnits NextPollDueAfter(GameUnits every, GameUnits due, GameUnits now) {
    return every > 0 ? now + every : std::max(due + kPollPeriod, now + 1);
}

}  // namespace

Scheduler::Scheduler(GameTime& time) : time_(time) {}

Scheduler::~Scheduler() {
    closing_ = true;
    for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot) {
        if (slots_[slot].live && slots_[slot].parent < 0) Destroy(slot);
    }
}

RoutineHandle Scheduler::Start(Routine routine, RoutineOwner* owner) {
    if (routine.Done()) return {};
    if (routine.handle().promise().scheduler != nullptr) {
        Log().error("Routine {} is already running", routine.Name());
        return {};
    }
    const int slot = Allocate(routine.handle());
    slots_[slot].owned = std::move(routine);
    if (owner) Link(slot, *owner);
    const RoutineHandle handle{slot, slots_[slot].generation};
    Resume(slot);
    return IsAlive(handle) ? handle : RoutineHandle{};
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!IsAlive(handle)) return;
    Slot& slot = slots_[handle.slot];
    if (slot.running) {
        slot.stopRequested = true;
    } else {
        Destroy(handle.slot);
    }
}

void Scheduler::StopAll(RoutineOwner& owner) {
    while (owner.first >= 0) {
        const int slot = owner.first;
        Unlink(slot);
        Stop({slot, slots_[slot].generation});
    }
}

bool Scheduler::IsAlive(RoutineHandle handle) const {
    if (handle.slot < 0 || handle.slot >= static_cast<int>(slots_.size())) return false;
    const Slot& slot = slots_[handle.slot];
    return slot.live && slot.generation == handle.generation && slot.parent < 0 && !slot.stopRequested;
}

// --- frame phases -----------------------------------------------------------

void Scheduler::RunFixedStepsDue() {
    // Routines that wait again here are counted by this loop, not caught up.
    steppingFixed_ = true;
    const std::int64_t due = time_.now() / kUnitsPerFixedStep;
    while (fixedStepsDone_ < due) {
        if (fixedStep_.empty()) {
            fixedStepsDone_ = due;  // nobody waits: steps pass without work
            break;
        }
        ++fixedStepsDone_;
        ResumeWaiters(fixedStep_);
    }
    steppingFixed_ = false;
}

void Scheduler::RunDueWaits() {
    const Tick tick = time_.tick();
    const GameUnits now = time_.now();
    // Next-frame waiters that began waiting on an earlier frame; a routine
    // that asks for the next frame during this one waits for the next.
    std::size_t frameDue = 0;
    while (frameDue < nextFrame_.size() && nextFrame_[frameDue].since < tick) ++frameDue;
    if (frameDue == 0) {
        // Most frames: timed waits alone.
        while (TimedDue(now)) WakeEarliestTimed();
        return;
    }
    bool timedDue = TimedDue(now);

    // Both kinds resume merged in (time, sequence) order; a next-frame waiter
    // counts as due now.
    std::size_t next = 0;
    for (;; timedDue = TimedDue(now)) {
        while (next < frameDue && !Current(nextFrame_[next].slot, nextFrame_[next].sequence)) ++next;
        const bool waiterDue = next < frameDue;
        if (!timedDue && !waiterDue) break;
        const bool timedFirst =
            timedDue && (!waiterDue || Earlier(timed_.front(), {now, nextFrame_[next].sequence, nextFrame_[next].slot}));
        if (timedFirst) {
            WakeEarliestTimed();
        } else {
            const Waiter waiter = nextFrame_[next++];
            Resume(waiter.slot);
        }
    }
    nextFrame_.erase(nextFrame_.begin(), nextFrame_.begin() + static_cast<std::ptrdiff_t>(frameDue));
}

Tick Scheduler::NextDueTick() {
    const Tick soonest = time_.tick() + 1;
    if (WaitsForNextFrame()) return soonest;
    Tick next = kNeverTick;
    DropStaleTimed();
    if (!timed_.empty()) next = time_.TickWhen(timed_.front().due);
    if (!fixedStep_.empty()) next = std::min(next, NextFixedStepTick());
    return next;
}

Tick Scheduler::NextFixedStepTick() const {
    const std::int64_t step = std::max(fixedStepsDone_, time_.now() / kUnitsPerFixedStep) + 1;
    return time_.TickWhen(step * kUnitsPerFixedStep);
}

Tick Scheduler::AnswerStatePolls(Tick last) {
    // The conditions change nothing, so the next fixed step stays where it is,
    // and so does the clock.
    const Tick fixed = fixedStep_.empty() ? kNeverTick : NextFixedStepTick();
    // The poll must be the first thing its frame does: no fixed step before
    // it or on its tick, and none of its own routine's doing in between.
    const Tick answerable = std::min(last, fixed - 1);
    for (;;) {
        // The same answer as NextDueTick, worked out once for the questions
        // below: nothing of it changes but through the poll's own check.
        if (WaitsForNextFrame()) return time_.tick() + 1;
        DropStaleTimed();
        if (timed_.empty()) return fixed;
        const GameUnits dueAt = timed_.front().due;
        const int slot = timed_.front().slot;
        const Tick due = time_.TickWhen(dueAt);
        if (due > answerable || slots_[slot].wait != Wait::WhileState) return std::min(due, fixed);
        const int root = RootOf(slot);
        slots_[root].running = true;
        const bool holds = slots_[slot].check(slots_[slot].checkContext);
        slots_[root].running = false;
        // A condition that fails (or stops its routine) is left to its frame.
        if (!holds || slots_[root].stopRequested) return due;

        // What that frame would do: the poll takes its next place, and the
        // frame's fixed-step phase marks its time as checked.
        const GameUnits frameNow = time_.NowAt(due);
        const std::uint64_t sequence = nextSequence_++;
        const GameUnits nextCheck = NextPollDueAfter(slots_[slot].pollEvery, dueAt, frameNow);
        slots_[slot].ticket = sequence;
        slots_[slot].wakeAt = nextCheck;
        SinkTop({nextCheck, sequence, slot});
        stepsCheckedAt_ = frameNow;
    }
}

// --- listing ----------------------------------------------------------------

std::vector<std::string> Scheduler::Listing() const {
    std::vector<std::string> lines;
    for (int slot = 0; slot < static_cast<int>(slots_.size()); ++slot) {
        if (slots_[slot].live && slots_[slot].parent < 0) ListSlot(slot, 0, lines);
    }
    return lines;
}

void Scheduler::ListSlot(int slot, int depth, std::vector<std::string>& lines) const {
    const Slot& s = slots_[slot];
    std::string what;
    switch (s.wait) {
        case Wait::None: what = "running"; break;
        case Wait::Seconds:
            what = fmt::format("waits {:.2f} s", static_cast<double>(s.wakeAt - time_.now()) / kUnitsPerSecond);
            break;
        case Wait::Frame: what = "waits for the next frame"; break;
        case Wait::FrameEnd: what = "waits for the end of the frame"; break;
        case Wait::FixedStep: what = "waits for the next fixed step"; break;
        case Wait::While:
        case Wait::WhileState: what = "waits while a condition holds"; break;
        case Wait::Child: what = "waits for its child"; break;
        case Wait::Done: what = "finished"; break;
    }
    lines.push_back(fmt::format("{:{}}{}: {}", "", depth * 2, s.handle.promise().name(), what));
    if (s.child >= 0) ListSlot(s.child, depth + 1, lines);
}

// --- slots ------------------------------------------------------------------

int Scheduler::Allocate(Routine::Handle handle) {
    int slot = firstFree_;
    if (slot >= 0) {
        firstFree_ = slots_[slot].nextFree;
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    // A freed slot keeps what its last routine left; all of it starts anew
    // here but the generation (and `owned`, which is empty).
    Slot& s = slots_[slot];
    s.handle = handle;
    s.ticket = 0;
    s.parent = s.child = s.nextFree = -1;
    s.root = slot;
    s.owner = nullptr;
    s.prevOwned = s.nextOwned = -1;
    s.wait = Wait::None;
    s.live = true;
    s.running = s.stopRequested = false;
    s.wakeAt = 0;
    s.check = nullptr;
    s.checkContext = nullptr;
    ++live_;
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    return slot;
}

void Scheduler::Free(int slot) {
    // Called from the promise's destructor: the frame is going away, so the
    // slot must not touch `owned` (it was moved out before the destruction).
    Slot& s = slots_[slot];
    if (s.owner) Unlink(slot);
    if (s.parent >= 0 && slots_[s.parent].child == slot) slots_[s.parent].child = -1;
    // Nothing reads a dead slot but its generation, its place in the free
    // list and its ticket, which no queue entry matches any more.
    s.live = false;
    s.ticket = 0;
    ++s.generation;
    s.nextFree = firstFree_;
    firstFree_ = slot;
    --live_;
}

std::uint64_t Scheduler::Enlist(int slot, Wait wait) {
    const std::uint64_t sequence = nextSequence_++;
    slots_[slot].ticket = sequence;
    slots_[slot].wait = wait;
    return sequence;
}

bool Scheduler::Current(int slot, std::uint64_t sequence) const {
    // Sequences start at 1; a slot that waits for nothing holds ticket 0.
    return slots_[slot].ticket == sequence;
}

int Scheduler::RootOf(int slot) const { return slots_[slot].root; }

void Scheduler::Resume(int slot) {
    const int root = RootOf(slot);
    slots_[root].running = true;
    slots_[slot].wait = Wait::None;
    slots_[slot].ticket = 0;
    const Routine::Handle handle = slots_[slot].handle;
    handle.resume();
    Settle(root);
}

void Scheduler::Settle(int root) {
    Slot& s = slots_[root];
    s.running = false;
    if (s.stopRequested || s.handle.done()) Destroy(root);
}

void Scheduler::Destroy(int root) {
    if (slots_[root].owner) Unlink(root);
    // Destroying the frame destroys the child routine it awaits, and each
    // promise's destructor frees its slot, which turns its queue entries stale.
    Routine doomed = std::move(slots_[root].owned);
}

void Scheduler::Link(int slot, RoutineOwner& owner) {
    Slot& s = slots_[slot];
    s.owner = &owner;
    s.prevOwned = -1;
    s.nextOwned = owner.first;
    if (owner.first >= 0) slots_[owner.first].prevOwned = slot;
    owner.first = slot;
}

void Scheduler::Unlink(int slot) {
    Slot& s = slots_[slot];
    if (!s.owner) return;
    if (s.prevOwned >= 0) {
        slots_[s.prevOwned].nextOwned = s.nextOwned;
    } else {
        s.owner->first = s.nextOwned;
    }
    if (s.nextOwned >= 0) slots_[s.nextOwned].prevOwned = s.prevOwned;
    s.owner = nullptr;
    s.prevOwned = s.nextOwned = -1;
}

// --- queues -----------------------------------------------------------------

void Scheduler::PushTimed(GameUnits due, std::uint64_t sequence, int slot) {
    slots_[slot].wakeAt = due;
    timed_.push_back({due, sequence, slot});
    SiftUp(timed_.size() - 1);
}

void Scheduler::PopTimed() {
    timed_.front() = timed_.back();
    timed_.pop_back();
    if (!timed_.empty()) SiftDown(0);
}

// A binary heap: a few waits are pending at a time, and with two children a
// place finds the earlier one with a single comparison.
void Scheduler::SiftUp(std::size_t place) {
    Timed* heap = timed_.data();
    const Timed entry = heap[place];
    while (place > 0) {
        const std::size_t parent = (place - 1) / 2;
        if (!Earlier(entry, heap[parent])) break;
        heap[place] = heap[parent];
        place = parent;
    }
    heap[place] = entry;
}

void Scheduler::SiftDown(std::size_t place) {
    Timed* heap = timed_.data();
    const std::size_t size = timed_.size();
    const Timed entry = heap[place];
    for (;;) {
        std::size_t child = place * 2 + 1;
        if (child >= size) break;
        if (child + 1 < size && Earlier(heap[child + 1], heap[child])) ++child;
        if (!Earlier(heap[child], entry)) break;
        heap[place] = heap[child];
        place = child;
    }
    heap[place] = entry;
}

// The entry on top, put back later than it was: with a few entries in the
// heap it mostly sinks one place or stays.
void Scheduler::SinkTop(const Timed& entry) {
    Timed* heap = timed_.data();
    const std::size_t size = timed_.size();
    std::size_t place = 0;
    for (std::size_t child = 1; child < size; child = place * 2 + 1) {
        if (child + 1 < size && Earlier(heap[child + 1], heap[child])) ++child;
        if (!Earlier(heap[child], entry)) break;
        heap[place] = heap[child];
        place = child;
    }
    heap[place] = entry;
}

void Scheduler::DropStaleTimed() {
    while (!timed_.empty() && !Current(timed_.front().slot, timed_.front().sequence)) PopTimed();
}

bool Scheduler::TimedDue(GameUnits now) {
    DropStaleTimed();
    return !timed_.empty() && timed_.front().due <= now;
}

void Scheduler::WakeEarliestTimed() {
    const Timed entry = timed_.front();
    const int slot = entry.slot;
    // Whether the entry is still on top: the condition may start or stop routines.
    auto onTop = [this, &entry] { return !timed_.empty() && timed_.front().sequence == entry.sequence; };
    if (const Wait poll = slots_[slot].wait; Polls(poll)) {
        const int root = RootOf(slot);
        slots_[root].running = true;  // the condition may stop its own routine
        const bool holds = slots_[slot].check(slots_[slot].checkContext);
        slots_[root].running = false;
        if (slots_[root].stopRequested) {
            if (onTop()) PopTimed();
            Destroy(root);
            return;
        }
        if (holds) {
            // Polled again a period later: the entry on top takes its new
            // place instead of leaving and coming back (an entry left
            // behind turns stale with the new ticket).
            const std::uint64_t sequence = Enlist(slot, poll);
            const GameUnits due = NextPollDueAfter(slots_[slot].pollEvery, entry.due, time_.now());
            if (onTop()) {
                slots_[slot].wakeAt = due;
                timed_.front() = {due, sequence, slot};
                SiftDown(0);
            } else {
                PushTimed(due, sequence, slot);
            }
            return;
        }
    }
    if (onTop()) PopTimed();
    Resume(slot);  // an entry left behind turns stale as the routine resumes
}

void Scheduler::ResumeWaiters(std::vector<Waiter>& list) {
    if (list.empty()) return;
    // Routines that wait again while this batch resumes join the next batch.
    spare_.clear();
    spare_.swap(list);
    // Only this loop uses the spare list: whatever the routines do, the batch stays as it is.
    for (const Waiter& waiter : spare_)
        if (Current(waiter.slot, waiter.sequence)) Resume(waiter.slot);
}

// --- the awaitables' side ---------------------------------------------------

namespace detail {

bool Sleep(Routine::promise_type& self, GameUnits delay) {
    Scheduler* s = self.scheduler;
    if (!s) return false;
    const std::uint64_t sequence = s->Enlist(self.slot, Scheduler::Wait::Seconds);
    s->PushTimed(s->time_.now() + delay, sequence, self.slot);
    return true;
}

bool WaitFrame(Routine::promise_type& self) {
    Scheduler* s = self.scheduler;
    if (!s) return false;
    s->nextFrame_.push_back({s->Enlist(self.slot, Scheduler::Wait::Frame), self.slot, s->time_.tick()});
    return true;
}

bool WaitFrameEnd(Routine::promise_type& self) {
    Scheduler* s = self.scheduler;
    if (!s) return false;
    s->frameEnd_.push_back({s->Enlist(self.slot, Scheduler::Wait::FrameEnd), self.slot, s->time_.tick()});
    return true;
}

bool WaitFixedStep(Routine::promise_type& self) {
    Scheduler* s = self.scheduler;
    if (!s) return false;
    if (s->fixedStep_.empty() && !s->steppingFixed_)
        s->fixedStepsDone_ = std::max(s->fixedStepsDone_, s->stepsCheckedAt_ / kUnitsPerFixedStep);
    s->fixedStep_.push_back({s->Enlist(self.slot, Scheduler::Wait::FixedStep), self.slot, s->time_.tick()});
    return true;
}

bool Poll(Routine::promise_type& self, bool (*check)(void*), void* context, bool stateOnly, GameUnits every) {
    Scheduler* s = self.scheduler;
    if (!s) return false;
    const std::uint64_t sequence =
        s->Enlist(self.slot, stateOnly ? Scheduler::Wait::WhileState : Scheduler::Wait::While);
    s->slots_[self.slot].check = check;
    s->slots_[self.slot].checkContext = context;
    s->slots_[self.slot].pollEvery = every;
    s->PushTimed(s->time_.now() + (every > 0 ? every : kPollPeriod), sequence, self.slot);
    return true;
}

std::coroutine_handle<> StartChild(Routine::promise_type& parent, Routine::Handle child) {
    const auto parentHandle = Routine::Handle::from_promise(parent);
    Routine::promise_type& promise = child.promise();
    if (promise.scheduler != nullptr || promise.continuation) {
        Log().error("Routine {} is already running; {} goes on without waiting for it", promise.name(),
                    parent.name());
        return parentHandle;
    }
    promise.continuation = parentHandle;
    if (Scheduler* s = parent.scheduler) {
        const int slot = s->Allocate(child);
        s->slots_[slot].parent = parent.slot;
        s->slots_[slot].root = s->slots_[parent.slot].root;
        s->slots_[parent.slot].child = slot;
        s->Enlist(parent.slot, Scheduler::Wait::Child);
    }
    return child;  // the child's first step runs at once, as Start does
}

std::coroutine_handle<> FinishRoutine(Routine::promise_type& self) {
    if (Scheduler* s = self.scheduler) {
        s->slots_[self.slot].wait = Scheduler::Wait::Done;
        const int parent = s->slots_[self.slot].parent;
        if (parent >= 0) {
            s->slots_[parent].child = -1;
            s->slots_[parent].wait = Scheduler::Wait::None;
        }
    }
    if (self.continuation) return self.continuation;
    return std::noop_coroutine();
}

void Release(Routine::promise_type& self) {
    if (self.scheduler && self.slot >= 0) self.scheduler->Free(self.slot);
    self.slot = -1;
}

}  // namespace detail
}  // namespace crumb
