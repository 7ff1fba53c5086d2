/*
 * Keeps templates by path and turns them into live objects in a scene. Registration fills one
 * ordered map, and Instantiate looks a path up there, then runs the template's builder or, lacking
 * one, makes a single sprite object. Either way the result is renamed at the end, so builders need
 * not add the suffix themselves.
 */
#include "engine/ResourceCatalogue.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace crumb {
namespace {

// "Prefabs/Cookies/blue" gives "blue"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

ObjectHandle BuildSprite(std::string_view path, const SpriteData& data, Scene& scene, ObjectHandle parent) {
    GameObject* object = scene.CreateObject(LastPart(path), parent.Get());
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->picture = data.picture;
    renderer->size = data.size;
    renderer->sortingLayerName = data.sortingLayer;
    renderer->sortingOrder = data.sortingOrder;
    return object;
}

}  // namespace

void ResourceCatalogue::Register(std::string path, ResourceTemplate resource) {
    // Registering a path again replaces its earlier template.
    templates_[std::move(path)] = std::move(resource);
}

void ResourceCatalogue::RegisterSprite(std::string path, SpriteData sprite) {
    Register(std::move(path), ResourceTemplate{{}, std::move(sprite)});
}

bool ResourceCatalogue::Has(std::string_view path) const { return templates_.find(path) != templates_.end(); }

std::vector<std::string> ResourceCatalogue::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(templates_.size());
    for (const auto& [path, resource] : templates_) paths.push_back(path);
    return paths;
}

// Map nodes do not move, so the pointer survives later registrations, though registering the same
// path again changes what it points to.
const ResourceTemplate* ResourceCatalogue::Find(std::string_view path) const {
    const auto found = templates_.find(path);
    return found == templates_.end() ? nullptr : &found->second;
}

ObjectHandle ResourceCatalogue::Instantiate(std::string_view path, Scene& scene, ObjectHandle parent) const {
    const ResourceTemplate* resource = Find(path);
    if (!resource) {
        Log().debug("No resource at {}", path);
        return {};
    }
    ObjectHandle made;
    try {
        // A builder wins when both are set. With neither, the handle stays empty and nothing is
        // logged.
        if (resource->build) {
            made = resource->build(scene, parent);
        } else if (resource->sprite) {
            made = BuildSprite(path, *resource->sprite, scene, parent);
        }
    } catch (const std::exception& error) {
        Log().error("Resource {} failed to build: {}", path, error.what());
        return {};
    }
    if (GameObject* object = made.Get()) object->SetName(object->name() + "(Clone)");
    return made;
}

}  // namespace crumb
