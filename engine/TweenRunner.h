#pragma once

#include "engine/FrameSystem.h"
#include "engine/GameTime.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/TweenCurves.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace crumb {

class Game;

using TweenId = std::uint64_t;  // 0 is no tween

enum class StopMode {
    Cancel,    // leave the target where it is, call nothing
    Complete,  // jump to the end and call the completion callback
};

// Runs every tween of the game, once a frame in the tween phase (after the
// routines). Each tween's state is computed from the game time of the frame,
// so the runner can be skipped over frames in which no tween starts or ends:
// NextDueTick() names the next frame that has a callback to make, and the
// values set then are those stepping frame by frame would have set.
//
// A tween whose target is destroyed (or is being destroyed) is dropped
// without a callback. Callbacks may start and stop tweens freely.
class TweenRunner : public FrameSystem {
public:
    explicit TweenRunner(const GameTime& time);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Joins the game's frame loop: the tween phase, and a catch-up at the
    // start of a frame that follows skipped ticks (see Settle). Leaves it
    // again when destroyed.
    void AttachTo(Game& game);

    // Starts counting the tween's delay now. Returns 0, starting nothing,
    // when the target is already gone.
    TweenId Start(Tween tween);

    // The tween phase of a frame.
    void OnFrame(Tick tick) override;
    // The next tick at which a tween starts or ends; kNeverTick if none will.
    Tick NextDueTick() override;
    // Sets every running tween to its value at game time `at` without
    // calling anything. After skipped ticks the scene still shows the last
    // frame that ran; settling at the previous tick's time, before the
    // frame's logic, shows what stepping through every tick would show.
    void Settle(GameUnits at);

    // Each returns how many tweens it stopped.
    int Stop(TweenId id, StopMode mode = StopMode::Cancel);
    int Stop(ObjectHandle target, std::string_view name, StopMode mode = StopMode::Cancel);
    int StopAll(ObjectHandle target, StopMode mode = StopMode::Cancel);
    int StopNamed(std::string_view name, StopMode mode = StopMode::Cancel);
    int StopAll(StopMode mode = StopMode::Cancel);

    bool IsRunning(TweenId id) const;
    int CountOn(ObjectHandle target) const;
    int Count() const;

private:
    struct Running {
        TweenId id;
        Tween tween;
        TweenTiming timing;
        TweenPath path;
        Vec3 from{};  // position or scale when it started
        Vec3 to{};
        float fromAngle = 0.0f;
        float toAngle = 0.0f;
        bool started = false;
        bool done = false;
    };

    class Pass;
    class CatchUp : public FrameSystem {
    public:
        explicit CatchUp(TweenRunner& runner) : runner_(runner) {}
        void OnFrame(Tick tick) override;
        Tick NextDueTick() override { return kNeverTick; }
        using FrameSystem::SetQuiet;

    private:
        TweenRunner& runner_;
    };

    template <class Match>
    int StopWhere(Match match, StopMode mode);
    // These take the tween's place in the list, not a reference: a callback
    // that starts a tween may move the whole list.
    void Advance(std::size_t index, GameUnits now);
    void Begin(std::size_t index);
    void Complete(std::size_t index);
    void Finish(std::size_t index);
    void Apply(std::size_t index, float share, GameUnits now);
    bool TargetGone(const Running& running) const;
    void Capture(Running& running) const;
    // With no tweens neither the runner nor its catch-up has anything to do.
    // The last frame the runner saw then goes stale, and the catch-up reads
    // it; but the catch-up only moves tweens a frame of the runner has begun,
    // and from that frame on the runner runs in every frame again.
    void QuietWhenEmpty();

    const GameTime& time_;
    // Finished tweens are erased only once no walk is under way, so places
    // in the list stay put while callbacks run.
    std::vector<Running> tweens_;
    TweenId lastId_ = 0;
    int walks_ = 0;
    Tick lastFrame_ = -1;
    CatchUp catchUp_{*this};
    Game* game_ = nullptr;
};

}  // namespace crumb
