/*
 * Lends out effect objects by path and takes them back when their time is over. Show reuses a
 * waiting entry or builds a new one and notes when it is due. OnFrame hides the entries that are
 * due, and NextDueTick tells the frame loop when the next one will be. showing_ counts the shown
 * entries of all paths and decides whether the system is quiet, so each change to it is followed
 * by QuietWhenNothingShows.
 */
#include "engine/EffectPool.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"

#include <algorithm>

namespace crumb {
namespace {

// An object marked for destruction can still be reached through its handle, but must not be shown
// again.
bool Alive(const ObjectHandle& handle) {
    const GameObject* object = handle.Get();
    return object && !object->destroying();
}

GameUnits LifetimeUnits(float seconds) { return TicksFor(seconds) * kUnitsPerTick; }

}  // namespace

EffectPool::EffectPool(Scene& scene, const ResourceCatalogue& resources, const GameTime& time)
    : scene_(scene), resources_(resources), time_(time) {
    QuietWhenNothingShows();
}

// Calls into the attached game, which must therefore still exist at this point.
EffectPool::~EffectPool() {
    if (game_) game_->RemoveSystem(*this);
}

void EffectPool::AttachTo(Game& game) {
    // Leaves the earlier loop first, so the pool is registered with one game at a time.
    if (game_) game_->RemoveSystem(*this);
    game_ = &game;
    game.AddSystem(*this, FramePhase::Tweens);
}

void EffectPool::SetLifetime(std::string path, float seconds) { lifetimes_[std::move(path)] = seconds; }

float EffectPool::Lifetime(std::string_view path) const {
    const auto found = lifetimes_.find(path);
    return found == lifetimes_.end() ? kDefaultLifetime : found->second;
}

ObjectHandle EffectPool::Show(std::string_view path, Vec3 worldPosition) {
    // Checked before the lookup below, so an unknown path does not leave an empty pool behind.
    if (!resources_.Has(path)) return {};
    auto pool = pools_.find(path);
    if (pool == pools_.end()) pool = pools_.emplace(std::string(path), std::vector<Entry>{}).first;
    Entry* entry = Idle(pool->second);
    if (!entry) {
        const ObjectHandle made = resources_.Instantiate(path, scene_);
        if (!made) return {};
        pool->second.push_back({made, made->transform()});
        // Taken after push_back, which may move the entries.
        entry = &pool->second.back();
    }
    GameObject& object = *entry->object;
    // Undoes whatever the last showing did to rotation and scale. It must precede
    // SetWorldPosition, which it would otherwise overwrite, and both come before the object
    // becomes active.
    object.transform() = entry->original;
    object.SetWorldPosition(worldPosition);
    object.SetActive(true);
    entry->showing = true;
    ++showing_;
    QuietWhenNothingShows();
    entry->takeBackAt = time_.now() + LifetimeUnits(Lifetime(path));
    return entry->object;
}

// A waiting effect to show again; effects that were destroyed with their
// scene (or by anyone else) leave the pool here.
EffectPool::Entry* EffectPool::Idle(std::vector<Entry>& entries) {
    // Moves entries, so pointers into this vector do not outlast the call. A destroyed effect that
    // was still showing is also taken off the count.
    std::erase_if(entries, [this](const Entry& entry) {
        if (Alive(entry.object)) return false;
        if (entry.showing) --showing_;
        return true;
    });
    QuietWhenNothingShows();
    // The dead entries are gone by now, so one that is not showing can be used.
    const auto idle = std::find_if(entries.begin(), entries.end(), [](const Entry& entry) { return !entry.showing; });
    return idle == entries.end() ? nullptr : &*idle;
}

void EffectPool::TakeBack(Entry& entry) {
    // The count is settled before the object is looked up, so an effect destroyed while showing
    // still lowers it. Its entry stays until Idle drops it.
    entry.showing = false;
    --showing_;
    QuietWhenNothingShows();
    GameObject* object = entry.object.Get();
    if (!object) return;
    // Whoever parented it meanwhile does not keep it.
    if (object->parent()) object->SetParent(nullptr, false);
    object->SetActive(false);
}

void EffectPool::OnFrame(Tick /*tick*/) {
    if (pools_.empty()) return;
    const GameUnits now = time_.now();
    for (auto& [path, entries] : pools_)
        for (Entry& entry : entries)
            if (entry.showing && now >= entry.takeBackAt) TakeBack(entry);
}

// The earliest tick at which a living effect is due, or kNeverTick. Destroyed ones ask for no
// frame; a later OnFrame or Idle settles them.
Tick EffectPool::NextDueTick() {
    if (pools_.empty()) return kNeverTick;
    Tick next = kNeverTick;
    for (const auto& [path, entries] : pools_)
        for (const Entry& entry : entries)
            if (entry.showing && Alive(entry.object)) next = std::min(next, time_.TickWhen(entry.takeBackAt));
    return next;
}

int EffectPool::ShowingCount(std::string_view path) const {
    const auto pool = pools_.find(path);
    if (pool == pools_.end()) return 0;
    // Counted afresh, since showing_ covers all paths and may include destroyed objects.
    return static_cast<int>(std::count_if(pool->second.begin(), pool->second.end(),
                                          [](const Entry& entry) { return entry.showing && Alive(entry.object); }));
}

int EffectPool::PooledCount(std::string_view path) const {
    const auto pool = pools_.find(path);
    if (pool == pools_.end()) return 0;
    return static_cast<int>(std::count_if(pool->second.begin(), pool->second.end(),
                                          [](const Entry& entry) { return Alive(entry.object); }));
}

}  // namespace crumb
