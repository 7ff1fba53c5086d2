/*
 * Lists the pictures the play scene can ask for and registers each under its path. Small helpers
 * build the entries by kind (sprite, timed effect, empty object, canvas image), four functions
 * gather them into one list, and the registration reads the flags of each entry to choose how its
 * object is made. Effects also hand their lifetime to the effect pool. The frame piece names come
 * from one table, which the catalogue and BorderNames share, so both agree on the spelling.
 */
#include "screen/BoardCatalogue.h"

#include "engine/EffectPool.h"
#include "engine/Image.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"
#include "model/Configure.h"

#include <array>
#include <utility>

namespace crumb {
namespace {

// World units a cell's picture spans. One art pixel is therefore 0.96 / 256 = 0.00375 units, the
// factor the beam widths are worked out with.
constexpr float kCell = 0.96f;
constexpr Vec2 kCellSize{kCell, kCell};
// Frame pieces and beams are drawn at the art's 256 pixels a cell.
constexpr float kUnitsPerArtPixel = kCell / 256.0f;
// The long side is a cell plus one frame thickness at both ends: 0.96 + 2 * 0.14 = 1.24. Top and
// bottom pieces lie across, left and right pieces stand along the edge.
constexpr Vec2 kBorderAcross{1.24f, 0.14f};
constexpr Vec2 kBorderAlong{0.14f, 1.24f};
// The beams reach across the largest board from the breaker's cell.
constexpr float kBeamLength = 20.0f;

constexpr float kBurstSeconds = 0.6f;
constexpr float kBlastSeconds = 0.8f;
constexpr float kBeamSeconds = 0.5f;

// One side of a tile's frame. Each start joins with each end, which gives nine names a side; the
// starts carry their own trailing underscore, so joining adds none.
struct Side {
    const char* name;
    std::string (*folder)();
    Vec2 size;
    std::array<const char*, 3> starts;
    std::array<const char*, 3> ends;
};

const std::array<Side, 4>& Sides() {
    static const std::array<Side, 4> sides{{
        {"top", &Configure::TileBorderTop, kBorderAcross, {"left_bevel_", "top_", "left_corner_"},
         {"right_bevel", "top", "right_corner"}},
        {"bottom", &Configure::TileBorderBottom, kBorderAcross, {"left_bevel_", "bottom_", "left_corner_"},
         {"right_bevel", "bottom", "right_corner"}},
        {"left", &Configure::TileBorderLeft, kBorderAlong, {"top_bevel_", "left_", "top_corner_"},
         {"bottom_bevel", "left", "bottom_corner"}},
        {"right", &Configure::TileBorderRight, kBorderAlong, {"top_bevel_", "right_", "top_corner_"},
         {"bottom_bevel", "right", "bottom_corner"}},
    }};
    return sides;
}

BoardPicture Sprite(std::string path, Vec2 size, const char* layer, int order = 0) {
    return {std::move(path), size, layer, order};
}

// The last value fills lifetime, after layer and order. It must be above zero, or the registration
// sets no lifetime in the pool.
BoardPicture Effect(std::string path, Vec2 size, float seconds) {
    return {std::move(path), size, kEffectLayer, 0, seconds};
}

// The empty flag selects EmptyTemplate, which uses only the path, so the layer and the zero size
// have no effect here.
BoardPicture Nothing(std::string path) {
    BoardPicture picture{std::move(path), {}, kTileLayer};
    picture.empty = true;
    return picture;
}

BoardPicture OnCanvas(std::string path, Vec2 size) {
    BoardPicture picture{std::move(path), size};
    picture.canvas = true;
    return picture;
}

// Colours count from 1 up to and including maxCookies, with eight pictures each. With six colours
// the list would gain 6 * 8 = 48 entries, then 20 collectibles and 7 pieces that take no number.
// The functions in one braced list must share a signature, because the loop deduces a single
// pointer type from them.
void AddPieces(std::vector<BoardPicture>& out) {
    for (int c = 1; c <= Configure::maxCookies; ++c) {
        for (auto* path : {&Configure::CookiePath, &Configure::ColumnBreakerPath, &Configure::RowBreakerPath,
                           &Configure::BombBreakerPath, &Configure::XBreakerPath, &Configure::GingerbreadPath,
                           &Configure::ChocolatePath, &Configure::RockCandyPath})
            out.push_back(Sprite(path(c), kCellSize, kItemLayer));
    }
    for (int n = 1; n <= 20; ++n) out.push_back(Sprite(Configure::CollectiblePath(n), kCellSize, kItemLayer));
    for (auto* path : {&Configure::CookieRainbow, &Configure::Marshmallow, &Configure::GingerbreadGeneric,
                       &Configure::RockCandyGeneric, &Configure::ColumnRowBreaker, &Configure::GenericBombBreaker,
                       &Configure::GenericXBreaker})
        out.push_back(Sprite(path(), kCellSize, kItemLayer));
}

void AddCellLayers(std::vector<BoardPicture>& out) {
    out.push_back(Nothing(Configure::NodePrefab()));
    out.push_back(Nothing(Configure::NoneTilePrefab()));
    // The mask is a stencil for pieces falling in, not a picture; the view
    // hides pieces above the board instead.
    out.push_back(Nothing(Configure::Mask()));
    out.push_back(Sprite(Configure::LightTilePrefab(), kCellSize, kTileLayer));
    out.push_back(Sprite(Configure::DarkTilePrefab(), kCellSize, kTileLayer));
    // Order 1 draws the frame pieces over the tiles, which share their layer at order 0. Four
    // sides of nine names make 36 entries.
    for (const Side& side : Sides())
        for (const std::string& name : BorderNames(side.name))
            out.push_back(Sprite(side.folder() + name, side.size, kTileLayer, 1));
    for (int n = 1; n <= 3; ++n) out.push_back(Sprite(Configure::WafflePath(n), kCellSize, kWaffleLayer));
    out.push_back(Sprite(Configure::Cage1(), kCellSize, kCageLayer));
    // Half a cell high, and drawn over a cage on the same layer.
    out.push_back(Sprite(Configure::CollectibleBox(), {kCell, kCell / 2.0f}, kCageLayer, 1));
}

void AddEffects(std::vector<BoardPicture>& out) {
    const Vec2 burst{1.4f, 1.4f};
    const Vec2 blast{2.9f, 2.9f};
    for (int c = 1; c <= Configure::maxCookies; ++c) {
        out.push_back(Effect(Configure::CookieExplosionPath(c), burst, kBurstSeconds));
        out.push_back(Effect(Configure::BreakerExplosionPath(c), blast, kBlastSeconds));
        out.push_back(Effect(Configure::ColRowBreakerPath(c), burst, kBurstSeconds));
        // Beams are listed upright: 64 * 0.00375 = 0.24 units wide here and 192 * 0.00375 = 0.72
        // for the big one. Other directions come from the rotation given when the beam is shown.
        out.push_back(Effect(Configure::ColumnBreakerAnimationPath(c), {64 * kUnitsPerArtPixel, kBeamLength},
                             kBeamSeconds));
        out.push_back(Effect(Configure::BigColumnBreakerAnimationPath(c), {192 * kUnitsPerArtPixel, kBeamLength},
                             kBeamSeconds));
    }
    out.push_back(Effect(Configure::RainbowExplosion(), {3.0f, 3.0f}, 1.0f));
    out.push_back(Effect(Configure::RingExplosion(), {1.9f, 1.9f}, kBlastSeconds));
    out.push_back(Effect(Configure::MarshmallowExplosion(), burst, kBurstSeconds));
    out.push_back(Effect(Configure::ChocolateExplosion(), burst, kBurstSeconds));
    out.push_back(Effect(Configure::StarExplode(), burst, kBlastSeconds));
    // The oven's marker stays until the board removes it.
    out.push_back(Sprite(Configure::BoosterActive(), kCellSize, kEffectLayer));
}

void AddScreens(std::vector<BoardPicture>& out) {
    out.push_back(Sprite(Configure::StarGold(), {0.6f, 0.6f}, kEffectLayer));
    out.push_back(OnCanvas(Configure::LoadingImage(), {720.0f, 1280.0f}));
    for (int n = 0; n < 8; ++n) out.push_back(OnCanvas(Configure::LoadRandomTut(n), {600.0f, 400.0f}));
}

// Gives the object its short name: "a/b/c" becomes "c", and a path without a slash is returned
// whole.
std::string LastPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Interface pictures are images on the canvas, not sprites in the world.
ResourceTemplate CanvasTemplate(const BoardPicture& entry) {
    ResourceTemplate resource;
    // The name, picture and size are captured by value because build runs after the entry it was
    // made from is gone: the registration loops over a temporary list.
    resource.build = [name = LastPart(entry.path), picture = entry.path, size = entry.size](
                         Scene& scene, ObjectHandle parent) -> ObjectHandle {
        GameObject* object = scene.CreateObject(name, parent.Get());
        Image* image = object->AddComponent<Image>();
        image->picture = picture;
        image->size = size;
        return object;
    };
    return resource;
}

// The object has no renderer but still serves as a parent and a position for others.
ResourceTemplate EmptyTemplate(const BoardPicture& entry) {
    ResourceTemplate resource;
    resource.build = [name = LastPart(entry.path)](Scene& scene, ObjectHandle parent) -> ObjectHandle {
        return scene.CreateObject(name, parent.Get());
    };
    return resource;
}

}  // namespace

const std::vector<std::string>& PlaySortingLayers() {
    static const std::vector<std::string> layers{kBackgroundLayer, "Default", kTileLayer, kWaffleLayer,
                                                 kItemLayer,       kCageLayer, kEffectLayer};
    return layers;
}

// The start changes slowest: "top" begins with "top_left_bevel_right_bevel", then
// "top_left_bevel_top", and its plain middle piece is "top_top_top". A side not in the table gives
// an empty list.
std::vector<std::string> BorderNames(std::string_view side) {
    std::vector<std::string> names;
    for (const Side& s : Sides()) {
        if (side != s.name) continue;
        for (const char* start : s.starts)
            for (const char* end : s.ends) names.push_back(std::string(s.name) + "_" + start + end);
    }
    return names;
}

std::vector<BoardPicture> BoardPictures() {
    std::vector<BoardPicture> pictures;
    AddCellLayers(pictures);
    AddPieces(pictures);
    AddEffects(pictures);
    AddScreens(pictures);
    return pictures;
}

void RegisterBoardCatalogue(ResourceCatalogue& resources, EffectPool& effects) {
    for (const BoardPicture& entry : BoardPictures()) {
        // The flags are tested in this order, so canvas wins over empty; an entry with neither
        // becomes a world sprite.
        if (entry.canvas) {
            resources.Register(entry.path, CanvasTemplate(entry));
        } else if (entry.empty) {
            resources.Register(entry.path, EmptyTemplate(entry));
        } else {
            resources.RegisterSprite(entry.path, {entry.path, entry.size, entry.layer, entry.order});
        }
        if (entry.lifetime > 0.0f) effects.SetLifetime(entry.path, entry.lifetime);
    }
}

}  // namespace crumb
