#include "engine/Game.h"

#include <algorithm>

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
}

void Game::AddSystem(FrameSystem& system, FramePhase phase) {
    RemoveSystem(system);
    phases_[static_cast<std::size_t>(phase)].push_back(&system);
    systems_.push_back(&system);
}

void Game::RemoveSystem(FrameSystem& system) {
    for (std::vector<FrameSystem*>& systems : phases_) std::erase(systems, &system);
    std::erase(systems_, &system);
}

void Game::RunSystems(FramePhase phase) {
    // By place, in the order of registration: a system may register or
    // remove one while it runs, and the walk goes on from the next place.
    const std::vector<FrameSystem*>& systems = phases_[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (FrameSystem* system = systems[i]; !system->quiet()) system->OnFrame(time_.tick());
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

void Game::Run() {
    while (!backend_.QuitRequested()) {
        backend_.WaitForNextTick();
        Frame();
    }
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
    if (scene_.HasFrameWork() || scenes_.loadPending()) return soonest;
    const Tick systems = NextSystemTick(kNeverTick);
    // Polls are answered only on ticks the runner reaches with nothing
    // before them in their frame: no system due on or before them.
    const Tick next = scheduler_.AnswerStatePolls(std::min(systems - 1, limit));
    return std::max(std::min(next, systems), soonest);
}

Tick Game::NextSystemTick(Tick next) const {
    for (FrameSystem* system : systems_)
        if (!system->quiet()) next = std::min(next, system->NextDueTick());
    return next;
}

}  // namespace crumb
