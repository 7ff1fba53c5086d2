/*
 * Maps scene names to builders and holds one pending name, which a load request sets and the
 * end-of-frame step consumes.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"

namespace crumb {

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Log().error("Scene {} is not registered", name);
        return;
    }
    // A later request in the same frame replaces this one.
    pending_ = name;
}

bool SceneManager::ApplyPendingLoad() {
    if (pending_.empty()) return false;
    const std::string name = std::move(pending_);
    // Cleared before anything is destroyed or built, so a LoadScene made meanwhile stays pending
    // for the next call.
    pending_.clear();
    scene_.DestroyAllExceptPersistent();
    scene_.SetName(name);
    const auto builder = builders_.find(name);
    try {
        builder->second(scene_);
    } catch (const std::exception& error) {
        // Objects built before the throw stay, and the load still counts as done.
        Log().error("Scene {} failed to build: {}", name, error.what());
    }
    return true;
}

}  // namespace crumb
