#include "engine/Game.h"

#include <algorithm>
#include <cassert>

namespace crumb {

Game::Game(Backend& backend) : backend_(backend) {
    scene_.SetGame(this);
    const ScreenSize screen = backend_.Screen();
    camera_.SetScreenSize(screen.width, screen.height);
    AddSystem(input_, FramePhase::Input);
    tweens_.AttachTo(*this);
    effects_.AttachTo(*this);
}

Game::~Game() {
    // Objects go first, while the services their OnDestroy may leave (the
    // frame systems, the tween runner, the effect pool) are still alive.
    scene_.DestroyAll();
    // Systems that outlive the game no longer tell it when they go quiet.
    for (std::vector<FrameSystem*>& systems : phases_)
        for (FrameSystem* system : systems) system->game_ = nullptr;
}

void Game::AddSystem(FrameSystem& system, FramePhase phase) {
    RemoveSystem(system);
    const auto index = static_cast<std::size_t>(phase);
    phases_[index].push_back(&system);
    system.game_ = this;
    ListAwake(index);
}

void Game::RemoveSystem(FrameSystem& system) {
    // The others are not asked anything: the game's own services leave while
    // it dies, after some of them are gone.
    for (std::size_t phase = 0; phase < kPhases; ++phase) {
        std::vector<FrameSystem*>& systems = phases_[phase];
        const auto found = std::ranges::find(systems, &system);
        if (found == systems.end()) continue;
        const auto place = static_cast<std::size_t>(found - systems.begin());
        systems.erase(found);
        std::erase_if(awake_[phase], [&system](const Awake& entry) { return entry.system == &system; });
        for (Awake& entry : awake_[phase])
            if (entry.place > place) --entry.place;
        systemsChanged_ = true;
    }
    if (system.game_ == this) system.game_ = nullptr;
    ListAllAwake();
}

void Game::QuietChanged(FrameSystem& system) {
    for (std::size_t phase = 0; phase < kPhases; ++phase)
        if (std::ranges::find(phases_[phase], &system) != phases_[phase].end()) ListAwake(phase);
}

void Game::ListAwake(std::size_t phase) {
    std::vector<Awake>& awake = awake_[phase];
    awake.clear();
    const std::vector<FrameSystem*>& systems = phases_[phase];
    for (std::size_t place = 0; place < systems.size(); ++place)
        if (!systems[place]->quiet()) awake.push_back({place, systems[place], systems[place]->keptDue_});
    systemsChanged_ = true;
    ListAllAwake();
}

void Game::ListAllAwake() {
    awakeKept_.clear();
    awakeAsked_.clear();
    for (const std::vector<Awake>& awake : awake_)
        for (const Awake& entry : awake) {
            if (entry.keptDue)
                awakeKept_.push_back({entry.keptDue, entry.system});
            else
                awakeAsked_.push_back(entry.system);
        }
}

inline void Game::WalkSystems(const std::vector<Awake>& awake) {
    // By place, in the order of registration: a system may register, remove,
    // wake or quieten one while it runs, and the walk goes on from the next
    // place with the systems awake by then. One whose stored next due tick is still
    // to come has nothing to do and is passed over.
    const Tick tick = time_.tick();
    systemsChanged_ = false;
    for (std::size_t next = 0; next < awake.size();) {
        const std::size_t place = awake[next].place;
        FrameSystem& system = *awake[next++].system;
        system.walkedTick_ = tick;
        if (system.keptDue_ && *system.keptDue_ > tick) continue;
        system.OnFrame(tick);
        if (systemsChanged_) {
            systemsChanged_ = false;
            next = 0;
            while (next < awake.size() && awake[next].place <= place) ++next;
        }
    }
}

// One frame, in this order. This is the only place the order is written:
//   1. input                  backend events, then the Input-phase systems
//   2. fixed steps due        routines waiting for NextFixedStep
//   3. Update of components   Start of new components first, then Update
//   4. routines due           timed waits, WaitWhile polls, next-frame waiters
//   5. tweens                 the Tweens-phase systems
//   6. end-of-frame routines
//   7. deferred destruction   then a pending scene change, then Late systems
//   8. drawing
void Game::Frame() {
    time_.Advance();
    backend_.PollEvents();
    RunSystems(FramePhase::Input);
    scheduler_.RunFixedSteps();
    scene_.RunUpdate();
    scheduler_.RunDue();
    RunSystems(FramePhase::Tweens);
    scheduler_.RunEndOfFrame();
    scene_.FlushDestroyed();
    if (scenes_.loadPending()) scenes_.ApplyPendingLoad();
    RunSystems(FramePhase::Late);
    if (drawing_) backend_.Present(scene_);
}

void Game::PacedFrame(Tick last) {
    // A running tween moves its target on every tick, though its next due
    // tick is only where it ends.
    const bool still = drawing_ && tweens_.quiet();
    const Tick now = time_.tick();
    const Tick idle = still ? std::max<Tick>(std::min(NextWorkTick(), last) - now - 1, 0) : 0;
    if (const Tick passed = std::clamp<Tick>(backend_.WaitForWork(idle), 0, idle); passed > 0) SkipIdleTicks(passed);
    Frame();
}

void Game::Run() {
    while (!backend_.QuitRequested()) PacedFrame();
}

Tick Game::NextWorkTick() {
    const Tick soonest = time_.tick() + 1;
    if (scene_.HasFrameWork() || scenes_.loadPending()) return soonest;
    const Tick next = scheduler_.NextDueTick();
    if (next <= soonest) return soonest;
    return std::max(NextSystemTick(next), soonest);
}

Tick Game::NextWorkTick(Tick limit) {
    const Tick soonest = time_.tick() + 1;
    if (scene_.HasFrameWork() || scenes_.loadPending() || scheduler_.WaitsForNextFrame()) return soonest;
    const Tick systems = NextSystemTick(kNeverTick);
    // A system due on the next tick leaves no tick before it to answer a poll on.
    if (systems <= soonest) return soonest;
    // Polls are answered only on ticks the runner reaches with nothing
    // before them in their frame: no system due on or before them.
    const Tick next = scheduler_.AnswerStatePolls(std::min(systems - 1, limit));
    return std::max(std::min(next, systems), soonest);
}

Tick Game::NextSystemTick(Tick next) const {
    for (const KeptDue& kept : awakeKept_) {
        assert(*kept.due == kept.system->NextDueTick());
        next = std::min(next, *kept.due);
    }
    for (FrameSystem* system : awakeAsked_) next = std::min(next, system->NextDueTick());
    return next;
}

}  // namespace crumb
