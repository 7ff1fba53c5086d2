#pragma once

#include "engine/FrameSystem.h"
#include "engine/GameTime.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/Vec.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

class Game;
class ResourceCatalogue;
class Scene;

// Shows short-lived effects (bursts, rings, sparkles) made from templates of
// the resource catalogue, and takes each back when its lifetime is over:
// deactivated and kept, to be shown again by the next request for the same
// path instead of building a new one.
class EffectPool : public FrameSystem {
public:
    static constexpr float kDefaultLifetime = 1.0f;

    EffectPool(Scene& scene, const ResourceCatalogue& resources, const GameTime& time);
    ~EffectPool() override;
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    // Takes back effects in the tween phase of the game's frames; leaves the
    // loop again when destroyed.
    void AttachTo(Game& game);

    // How long an effect of that path shows, in seconds of game time.
    void SetLifetime(std::string path, float seconds);
    float Lifetime(std::string_view path) const;

    // The effect, active, at a world position, at the root of the scene with
    // its template's rotation and scale. An empty handle, and nothing shown,
    // for a path the catalogue does not know.
    ObjectHandle Show(std::string_view path, Vec3 worldPosition);

    void OnFrame(Tick tick) override;
    Tick NextDueTick() override;

    int ShowingCount(std::string_view path) const;
    int PooledCount(std::string_view path) const;  // showing or waiting

private:
    struct Entry {
        ObjectHandle object;
        Transform original;  // as the template made it
        GameUnits takeBackAt = 0;
        bool showing = false;
    };

    Entry* Idle(std::vector<Entry>& entries);
    void TakeBack(Entry& entry);
    // Nothing showing, nothing to take back: the frame loop may pass it over.
    void QuietWhenNothingShows() { SetQuiet(showing_ == 0); }

    Scene& scene_;
    const ResourceCatalogue& resources_;
    const GameTime& time_;
    std::map<std::string, std::vector<Entry>, std::less<>> pools_;
    std::map<std::string, float, std::less<>> lifetimes_;
    int showing_ = 0;  // entries showing, their objects destroyed or not
    Game* game_ = nullptr;
};

}  // namespace crumb
