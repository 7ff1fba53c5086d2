/*
 * Turns a settings list into texture swaps: the constructor parses the list, and Start copies it
 * into a routine that loads each image and hands its bytes to the texture store, one entry per
 * frame. The scheduler pointer and handle kept by Start let Replacing and the destructor find that
 * routine.
 */
#include "model/ResourceManager.h"

#include "engine/Log.h"
#include "engine/TextAssets.h"
#include "engine/TextureStore.h"
#include "model/Settings.h"

namespace crumb {
namespace {

constexpr int kSmallScreenHeight = 700;

// The list and prefix are taken by value because the routine outlives the call that starts it. The
// texture store is held by pointer, so it must exist until the routine ends.
Routine ReplaceTextures(std::vector<MyTexture> entries, std::string prefix, TextureStore* textures,
                        RoutineName = "ResourceManager.ReplaceTextures") {
    for (const MyTexture& entry : entries) {
        const std::string path = prefix + entry.TextAssetPath;
        if (auto bytes = LoadBinaryAsset(path)) {
            textures->Replace(entry.TextureRef, std::move(*bytes));
        } else {
            Log().warn("ResourceManager: no image at {} for texture {}", path, entry.TextureRef);
        }
        // A missing image also uses up its frame.
        co_await NextFrame{};
    }
}

std::vector<MyTexture> ReadEntries(const Settings& settings) {
    std::vector<MyTexture> entries;
    const auto& list = settings.GetJson("resourceManager", "replacementTextures");
    // An absent key comes back as null and gives an empty list.
    if (list.is_null()) return entries;
    if (!list.is_array()) {
        Log().warn("Settings: {} key resourceManager.replacementTextures is not a list; no textures are replaced",
                   settings.Source());
        return entries;
    }
    for (const auto& item : list) {
        const bool wellFormed = item.is_object() && item.contains("textAssetPath") &&
                                item["textAssetPath"].is_string() && item.contains("textureRef") &&
                                item["textureRef"].is_string();
        // One malformed entry costs only itself; the rest of the list still loads.
        if (!wellFormed) {
            Log().warn("Settings: {} key resourceManager.replacementTextures has an entry without the texts "
                       "textAssetPath and textureRef: {}; skipped",
                       settings.Source(), item.dump());
            continue;
        }
        entries.push_back({item["textAssetPath"].get<std::string>(), item["textureRef"].get<std::string>()});
    }
    return entries;
}

}  // namespace

ResourceManager::ResourceManager(const Settings& settings) : ReplacementTextures(ReadEntries(settings)) {}

ResourceManager::~ResourceManager() {
    if (scheduler_) scheduler_->StopAll(owner_);
}

// A height of 699 gives "360p/" and 700 gives an empty prefix, which makes the routine load from
// the bare asset path.
std::string ResourceManager::Prefix(int screenHeight) { return screenHeight < kSmallScreenHeight ? "360p/" : ""; }

void ResourceManager::Start(Scheduler& scheduler, int screenHeight, TextureStore& textures) {
    // Once a run has finished, another call starts the list again from its first entry.
    if (Replacing()) return;
    scheduler_ = &scheduler;
    routine_ = scheduler.Start(ReplaceTextures(ReplacementTextures, Prefix(screenHeight), &textures), &owner_);
}

bool ResourceManager::Replacing() const { return scheduler_ && scheduler_->IsAlive(routine_); }

}  // namespace crumb
