#pragma once

#include "engine/Scene.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// Scenes by name: each is a builder that fills the scene with its objects.
// LoadScene asks for a change; the frame loop carries it out at the end of the
// frame (ApplyPendingLoad): every object not kept with DontDestroyOnLoad is
// destroyed, then the builder runs.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Scene& scene) : scene_(scene) {}

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

    // An unknown name is logged and ignored; the current scene stays.
    void LoadScene(std::string_view name);
    bool loadPending() const { return !pending_.empty(); }
    const std::string& activeSceneName() const { return scene_.name(); }

    // Called by the frame loop after deferred destruction. True if it loaded.
    bool ApplyPendingLoad();

private:
    Scene& scene_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string pending_;
};

}  // namespace crumb
