#pragma once

#include "engine/Handle.h"
#include "engine/Vec.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

class GameObject;
class Scene;

// What a sprite template draws.
struct SpriteData {
    std::string picture;  // picture resource path
    Vec2 size{1.0f, 1.0f};  // world units
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

// A template: a builder that makes the object tree under a parent, and/or
// sprite data. A template without a builder makes one object named after the
// path's last part with a SpriteRenderer from the data.
struct ResourceTemplate {
    std::function<ObjectHandle(Scene&, ObjectHandle parent)> build;
    std::optional<SpriteData> sprite;
};

// Resource paths ("Prefabs/Cookies/blue", "Effects/Rainbow", ...) to templates.
class ResourceCatalogue {
public:
    void Register(std::string path, ResourceTemplate resource);
    void RegisterSprite(std::string path, SpriteData sprite);

    bool Has(std::string_view path) const;
    std::vector<std::string> Paths() const;  // sorted
    const ResourceTemplate* Find(std::string_view path) const;

    // A new copy of the template under the parent (or at the root), named as
    // the template's object followed by "(Clone)". An unknown path, or a
    // builder that fails, yields an empty handle and a log line; never throws.
    ObjectHandle Instantiate(std::string_view path, Scene& scene, ObjectHandle parent = {}) const;

private:
    std::map<std::string, ResourceTemplate, std::less<>> templates_;
};

}  // namespace crumb
