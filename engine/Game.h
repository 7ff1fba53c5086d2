#pragma once

#include "engine/Backend.h"
#include "engine/Camera.h"
#include "engine/EffectPool.h"
#include "engine/FrameSystem.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TweenRunner.h"

#include <array>
#include <cstddef>
#include <vector>

namespace crumb {

// The game's runtime: clock, routines, the scene and its scene changes, the
// resource catalogue, the registered frame systems, and the frame loop that
// drives them on a backend. The backend is the caller's and must outlive it.
class Game {
public:
    explicit Game(Backend& backend);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameTime& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Scene& scene() { return scene_; }
    SceneManager& scenes() { return scenes_; }
    ResourceCatalogue& resources() { return resources_; }
    Backend& backend() { return backend_; }
    // The services every scene uses, owned here so components reach them
    // through their scene and nothing needs a global.
    TweenRunner& tweens() { return tweens_; }
    Input& input() { return input_; }
    EffectPool& effects() { return effects_; }
    Camera& camera() { return camera_; }

    // Systems are not owned; remove one before it dies.
    void AddSystem(FrameSystem& system, FramePhase phase);
    void RemoveSystem(FrameSystem& system);

    // Whether frames end by presenting the scene (off for bots and tools).
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    // Simulates one tick.
    void Frame();
    // Waits for the backend's next tick and simulates it. While nothing on
    // the screen can move before the next tick with work (no tween runs,
    // nothing is due), the backend may sleep through the idle ticks before
    // it, which are skipped as the headless runner skips them; never past
    // tick `last`.
    void PacedFrame(Tick last = kNeverTick);
    // Paced frames until the backend reports a quit request.
    void Run();

    // The next tick on which anything has work: a routine wakes, a system is
    // due, a component wants its Update (or Start), a destruction or a scene
    // change is pending. Ticks before it can be skipped without changing
    // anything the game does.
    Tick NextWorkTick();
    // The same for a runner that goes on to that tick, or to `limit` if that
    // comes first, without touching the game in between: state polls
    // (WaitWhileState) that come due by then and still hold are answered
    // here, as their frames would answer them, and those ticks turn idle.
    Tick NextWorkTick(Tick limit);
    // Skips `ticks` ticks that NextWorkTick says are idle.
    void SkipIdleTicks(Tick ticks) {
        time_.Skip(ticks);
        scheduler_.SkipIdleFixedSteps();
    }

private:
    friend class FrameSystem;
    static constexpr std::size_t kPhases = 3;
    // An awake system and its place among all of its phase's systems.
    struct alignas(32) Awake {  // a power of two: the walk steps by a shift
        std::size_t place;
        FrameSystem* system;
        // The system's, if it keeps its next due tick: read here, as the
        // lists are remade while the game dies, after some systems are gone.
        const Tick* keptDue;
    };
    void RunSystems(FramePhase phase) {
        // Often a phase has none awake at all (the late phase of a bot game).
        if (const auto index = static_cast<std::size_t>(phase); !awake_[index].empty()) WalkSystems(awake_[index]);
    }
    void WalkSystems(const std::vector<Awake>& awake);
    Tick NextSystemTick(Tick next) const;
    void QuietChanged(FrameSystem& system);
    void ListAwake(std::size_t phase);
    void ListAllAwake();

    Backend& backend_;
    GameTime time_;
    Scheduler scheduler_{time_};  // before the scene: routines die with their components first
    ResourceCatalogue resources_;
    Scene scene_{scheduler_};
    SceneManager scenes_{scene_};
    // Each phase's systems in the order they registered; before the
    // services, which leave them when they die.
    std::array<std::vector<FrameSystem*>, kPhases> phases_;
    // The same lists without the quiet systems, kept up to date as systems
    // go quiet or wake; the frame and NextWorkTick read these.
    std::array<std::vector<Awake>, kPhases> awake_;
    // Of every phase, for NextWorkTick: those that keep their next
    // due tick where it can be read, and those that are asked.
    struct KeptDue {
        const Tick* due;
        FrameSystem* system;
    };
    std::vector<KeptDue> awakeKept_;
    std::vector<FrameSystem*> awakeAsked_;
    bool systemsChanged_ = false;  // since the walk under way last looked
    TweenRunner tweens_{time_};
    Input input_;
    EffectPool effects_{scene_, resources_, time_};
    Camera camera_;
    bool drawing_ = true;
};

}  // namespace crumb
