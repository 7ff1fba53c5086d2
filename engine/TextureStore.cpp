/*
 * Keeps textures by name, each in its own allocation, and swaps their pictures in place. A
 * replacement is prepared on a copy and assigned over the original only after every check has
 * passed, so pointers already handed out see the new picture.
 */
#include "engine/TextureStore.h"

#include "engine/Log.h"

namespace crumb {

Texture& TextureStore::Add(std::string_view name) {
    auto found = textures_.find(name);
    if (found != textures_.end()) return *found->second;
    auto texture = std::make_unique<Texture>();
    texture->name = std::string(name);
    // The map's pair builds its key before its pointer, so the name is still readable when it is
    // copied.
    return *textures_.emplace(texture->name, std::move(texture)).first->second;
}

Texture* TextureStore::Find(std::string_view name) {
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second.get();
}

const Texture* TextureStore::Find(std::string_view name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second.get();
}

bool TextureStore::Replace(std::string_view name, std::vector<std::uint8_t> bytes) {
    Texture* texture = Find(name);
    if (!texture) {
        Log().warn("Textures: no texture named {} to replace", name);
        return false;
    }
    if (bytes.empty()) {
        Log().warn("Textures: no image bytes to replace {} with", name);
        return false;
    }
    // Decode into a copy so a rejected image leaves the old picture whole.
    Texture replacement = *texture;
    // The copy shares the old pixels pointer, so a decoder must set a new one, not write through
    // it.
    if (decoder_ && !decoder_(bytes, replacement)) {
        Log().warn("Textures: the image for {} cannot be read; the old picture stays", name);
        return false;
    }
    replacement.encoded = std::move(bytes);
    // Counted from the stored texture, so a version written by the decoder is overridden.
    replacement.version = texture->version + 1;
    *texture = std::move(replacement);
    ++generation_;
    return true;
}

TextureStore& GameTextures() {
    static TextureStore store;
    return store;
}

}  // namespace crumb
