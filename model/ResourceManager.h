#pragma once

#include "engine/Scheduler.h"

#include <string>
#include <vector>

namespace crumb {

class Settings;
class TextureStore;

// One picture to swap on small screens: the raw image bytes stored under
// `TextAssetPath` (below "360p/") replace the texture named `TextureRef`.
struct MyTexture {
    std::string TextAssetPath;
    std::string TextureRef;
};

// Swaps chosen textures for lower-resolution versions on small screens, one
// texture a frame so the start-up never stalls on a burst of decoding.
class ResourceManager {
public:
    std::vector<MyTexture> ReplacementTextures;

    ResourceManager() = default;
    // Entries from the settings' "resourceManager" section, key
    // "replacementTextures": [{"textAssetPath": ..., "textureRef": ...}].
    explicit ResourceManager(const Settings& settings);
    // Its routine dies with it. The scheduler must outlive it.
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // What creating the manager in a scene does: starts the replacement
    // routine for a screen `screenHeight` pixels high. A second call while
    // one runs is ignored.
    void Start(Scheduler& scheduler, int screenHeight, TextureStore& textures);
    bool Replacing() const;

    // "360p/" below 700 pixels, else nothing.
    static std::string Prefix(int screenHeight);

private:
    Scheduler* scheduler_ = nullptr;
    RoutineOwner owner_;
    RoutineHandle routine_;
};

}  // namespace crumb
