/*
 * Runs coroutines in steps under a clock: each timed wait works out a tick and phase and schedules
 * a resume event for its slot, and the routine takes its next step when Resume is called for it.
 * The host owns the frames and keeps them in reusable slots, whose generation tells the present
 * occupant from earlier ones. An awaited child gets a slot linked to its parent's, starts at once,
 * and schedules the parent when it ends. Ended frames give up their slot immediately but stay
 * allocated until CollectFinished; stopped ones are destroyed directly, children first.
 */
#include "board/BoardRoutine.h"

namespace crumb {

std::coroutine_handle<> BoardRoutine::FinalAwaiter::await_suspend(Handle h) noexcept {
    return h.promise().host->Finished(h.promise().slot);
}

bool BoardRoutine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineHost* host = parent.promise().host;
    const std::uint32_t slot = host->Adopt(child, child.promise().name, parent.promise().slot);
    // The host owns the frame from here on, so the awaiter gives up its handle.
    child = {};
    // The child runs its first step now; when it has already ended, the parent
    // goes straight on.
    host->Resume(slot, 0);
    // Stays suspended even if the child ended in its first step: Finished has then already
    // scheduled the parent, and going on now as well would resume it twice.
    return true;
}

void WaitSeconds::await_suspend(BoardRoutine::Handle h) const {
    RoutineHost* host = h.promise().host;
    host->ScheduleResume(h.promise().slot, host->Clock().Now() + TicksFor(seconds), Phase::Routines);
}

void NextFrame::await_suspend(BoardRoutine::Handle h) const {
    RoutineHost* host = h.promise().host;
    host->ScheduleResume(h.promise().slot, host->Clock().Now() + 1, Phase::Routines);
}

void EndOfFrame::await_suspend(BoardRoutine::Handle h) const {
    RoutineHost* host = h.promise().host;
    host->ScheduleResume(h.promise().slot, host->Clock().NextTickFor(Phase::EndOfFrame), Phase::EndOfFrame);
}

void NextFixedStep::await_suspend(BoardRoutine::Handle h) const {
    RoutineHost* host = h.promise().host;
    const BoardClock& clock = host->Clock();
    // The step due this tick counts only while the fixed-step phase is ahead.
    std::int64_t step = LastFixedStepAt(clock.Now());
    const bool dueNow = TickOfFixedStep(step) == clock.Now() && clock.CurrentPhase() < Phase::FixedStep;
    // If step 4 falls on this tick, a routine in an earlier phase waits for step 4; one already in
    // the fixed-step phase or past it waits for step 5, so no step is met twice.
    if (!dueNow) ++step;
    host->ScheduleResume(h.promise().slot, TickOfFixedStep(step), Phase::FixedStep);
}

RoutineHost::~RoutineHost() {
    StopAll();
    CollectFinished();
}

// A reused slot keeps its generation, which went up when the last occupant left, so old handles
// and events don't match the new one. Only the name's pointer is stored; the text must outlive the
// routine.
std::uint32_t RoutineHost::Adopt(BoardRoutine::Handle h, const char* name, std::uint32_t parent) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.handle = h;
    s.parent = parent;
    s.child = kNoSlot;
    s.live = true;
    s.running = false;
    s.stopRequested = false;
    h.promise().host = this;
    h.promise().slot = slot;
    h.promise().name = name ? name : "routine";
    if (parent != kNoSlot) slots_[parent].child = slot;
    return slot;
}

RoutineHandle RoutineHost::Start(BoardRoutine routine, const char* name) {
    BoardRoutine::Handle h = routine.Release();
    if (!h) return {};
    const std::uint32_t slot = Adopt(h, name, kNoSlot);
    // Taken before the first step, which may end the routine and raise the generation; the handle
    // then correctly reads as not running.
    const RoutineHandle handle{slot, slots_[slot].generation};
    RunStep(slot);
    return handle;
}

void RoutineHost::RunStep(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.running = true;
    BoardRoutine::Handle h = s.handle;
    h.resume();
    // The slot vector may have grown while the routine ran.
    Slot& after = slots_[slot];
    // The routine may have ended in this step and its slot gone to another, whose flags must be
    // left alone.
    if (after.live && after.handle == h) {
        after.running = false;
        if (after.stopRequested) Destroy(slot);
    }
}

void RoutineHost::Resume(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots_.size()) return;
    Slot& s = slots_[slot];
    if (!s.live || (generation != 0 && s.generation != generation)) return;
    if (s.running) return;
    RunStep(slot);
}

void RoutineHost::ScheduleResume(std::uint32_t slot, Tick tick, Phase phase) {
    BoardEvent event;
    event.tick = tick;
    event.phase = phase;
    event.kind = EventKind::ResumeRoutine;
    event.index = slot;
    // Lets Resume drop the event if the routine has left the slot by then.
    event.generation = slots_[slot].generation;
    clock_.Schedule(event);
}

std::coroutine_handle<> RoutineHost::Finished(std::uint32_t slot) {
    Slot& s = slots_[slot];
    const std::uint32_t parent = s.parent;
    // This call comes from the frame's own final suspend, so the frame is only queued for
    // destruction.
    finished_.push_back(s.handle);
    s.live = false;
    s.running = false;
    s.handle = {};
    ++s.generation;
    // Generation 0 means any occupant to Resume and Running, so a counter that wraps skips it.
    if (s.generation == 0) s.generation = 1;
    free_.push_back(slot);
    if (parent != kNoSlot && parent < slots_.size() && slots_[parent].live) {
        // The parent goes on later in the same phase of the same tick, not
        // inside the child's step: resuming it here would run it on the child's stack.
        slots_[parent].child = kNoSlot;
        ScheduleResume(parent, clock_.Now(), clock_.CurrentPhase());
    }
    // Resuming the no-op coroutine returns control to the RunStep that resumed this routine.
    return std::noop_coroutine();
}

void RoutineHost::Destroy(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.live) return;
    // For A awaiting B awaiting C, the frames go in the order C, B, A.
    if (s.child != kNoSlot) Destroy(s.child);
    Slot& again = slots_[slot];
    if (again.parent != kNoSlot && again.parent < slots_.size()) slots_[again.parent].child = kNoSlot;
    BoardRoutine::Handle h = again.handle;
    again.live = false;
    again.running = false;
    again.handle = {};
    ++again.generation;
    if (again.generation == 0) again.generation = 1;
    free_.push_back(slot);
    // Last, so that destructors run by the frame find the slot already released.
    if (h) h.destroy();
}

void RoutineHost::Stop(RoutineHandle handle) {
    if (!handle || handle.slot >= slots_.size()) return;
    Slot& s = slots_[handle.slot];
    if (!s.live || s.generation != handle.generation) return;
    // A child that is running right now stops its parent only after it suspends.
    bool busy = s.running;
    for (std::uint32_t c = s.child; !busy && c != kNoSlot; c = slots_[c].child) busy = slots_[c].running;
    if (busy) {
        s.stopRequested = true;
        return;
    }
    Destroy(handle.slot);
}

bool RoutineHost::Running(RoutineHandle handle) const {
    if (handle.slot >= slots_.size()) return false;
    const Slot& s = slots_[handle.slot];
    return s.live && (handle.generation == 0 || s.generation == handle.generation);
}

// Starts from routines without a parent, as Destroy takes their children along.
void RoutineHost::StopAll() {
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot)
        if (slots_[slot].live && slots_[slot].parent == kNoSlot) Destroy(slot);
}

void RoutineHost::CollectFinished() {
    for (BoardRoutine::Handle h : finished_) h.destroy();
    finished_.clear();
}

std::vector<const char*> RoutineHost::Listing() const {
    std::vector<const char*> names;
    for (const Slot& s : slots_)
        if (s.live) names.push_back(s.handle.promise().name);
    return names;
}

// Parents waiting on a child count too: A awaiting B gives 2.
std::size_t RoutineHost::LiveCount() const {
    std::size_t n = 0;
    for (const Slot& s : slots_) n += s.live ? 1 : 0;
    return n;
}

}  // namespace crumb
