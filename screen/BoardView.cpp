/*
 * Turns the board's state into scene objects and keeps them in step with it. Build makes the fixed
 * parts of each cell once; after that Sync, run by the late frame system, walks the cells, the
 * pieces standing in them and the flying copies, and writes only to the scene. Piece and copy
 * objects are kept by slot and reused, with a generation number telling when a slot has passed to
 * a new owner. Objects are held through handles that are checked before use, so one that has gone
 * is made again or skipped.
 */
#include "screen/BoardView.h"

#include "board/Board.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "model/Configure.h"
#include "screen/BoardCatalogue.h"
#include "ui/CameraSize.h"

#include <algorithm>

namespace crumb {
namespace {

constexpr const char* kOnTopUiLayer = "On Top UI";
constexpr float kBaseOrthographicSize = 8.0f;
// Half a cell plus the frame piece standing out past the cell's edge.
constexpr float kFrameReach = 0.55f + 0.07f;

}  // namespace

// ---- Effects ----

void BoardViewEffects::Show(std::string_view path, Vec3 position) { game_.effects().Show(path, position); }

// The rotation is set on each call rather than added to, so a beam the pool hands out again does
// not keep its earlier angle. An empty result from the pool is skipped.
void BoardViewEffects::Stripe(std::string_view path, Vec3 position, float rotationDegrees) {
    if (GameObject* beam = game_.effects().Show(path, position).Get())
        beam->transform().localRotationZ = rotationDegrees;
}

// ---- The view ----

// The frame loop is left in OnDestroy; a view that dies with the whole game
// (its scene torn down after the game's systems) has nothing to leave.
BoardView::~BoardView() = default;

// An orthographic size is half the visible height, so half the visible width is size times aspect,
// and the board fits when the size is at least halfBoard / aspect. On a 1000 by 2000 window the
// aspect is 0.5 and the size must be at least twice halfBoard. The outermost cell centres lie
// (columns - 1) cells apart; kFrameReach adds what stands beyond them on one side. The lower bound
// of 1 on both screen sides avoids a division by zero.
float BoardView::FittedOrthographicSize(int boardColumns, int screenWidth, int screenHeight) {
    const float fitted = CameraSize::SizeFor(screenWidth, screenHeight, kBaseOrthographicSize);
    const float aspect = static_cast<float>(std::max(screenWidth, 1)) / static_cast<float>(std::max(screenHeight, 1));
    const float halfBoard = static_cast<float>(boardColumns - 1) * Board::NodeSize() * 0.5f + kFrameReach;
    return std::max(fitted, halfBoard / aspect);
}

// Without a game the view still builds, but from bare objects, and nothing calls Sync each frame.
void BoardView::Awake() {
    game_ = scene().game();
    if (game_) game_->AddSystem(late_, FramePhase::Late);
    Build();
}

// The game holds a reference to late_, a member of this view, so it has to be taken out before the
// view's memory goes.
void BoardView::OnDestroy() {
    if (game_) game_->RemoveSystem(late_);
    game_ = nullptr;
}

// A second call does nothing. A call made while the board has no nodes leaves built_ false, so a
// later one can still do the work. topEdge_ must be set before Sync, because the fade of entering
// pieces is measured from it.
void BoardView::Build() {
    if (built_ || !board_ || board_->nodes.empty()) return;
    built_ = true;
    nodes_.resize(board_->nodes.size());
    for (int index = 0; index < static_cast<int>(nodes_.size()); ++index) BuildNode(index);
    topEdge_ = board_->NodeLocalPosition(0, 0).y + Board::NodeSize() * 0.5f;
    Sync();
}

// Callers use the result unchecked, so when there is no game, or the catalogue gives nothing for
// the path, a bare object stands in and the hierarchy keeps its shape.
GameObject* BoardView::MakeSprite(const std::string& path, const char* name, GameObject* parent) {
    GameObject* object = nullptr;
    if (game_) object = game_->resources().Instantiate(path, scene(), parent).Get();
    if (!object) object = scene().CreateObject(name, parent);
    object->SetName(name);
    return object;
}

// The cell object gets no position of its own here; its tile, mask and box take board coordinates
// instead. That is why a piece can be hung under any cell and still be placed by its board
// position.
void BoardView::BuildNode(int index) {
    const Node& node = board_->nodes[static_cast<std::size_t>(index)];
    NodeView& view = nodes_[static_cast<std::size_t>(index)];
    GameObject* cell = MakeSprite(Configure::NodePrefab(), "Node", &gameObject());
    cell->SetName("Node " + std::to_string(index));
    view.node = cell;
    const Vec3 at = board_->NodeLocalPosition(node.i, node.j);

    const bool playable = node.CanStoreItem();
    // Any type other than light or dark gets the "none" tile, so every cell has a tile object to
    // carry its frame pieces.
    const std::string tilePath = node.tile.type == TILE_TYPE::LIGHT_TILE ? Configure::LightTilePrefab()
                                 : node.tile.type == TILE_TYPE::DARD_TILE ? Configure::DarkTilePrefab()
                                                                          : Configure::NoneTilePrefab();
    GameObject* tile = MakeSprite(tilePath, "Tile", cell);
    tile->transform().localPosition = at;
    for (const TileBorder& border : node.tile.borders) {
        GameObject* piece = MakeSprite(border.resource, "Border", tile);
        piece->SetName(border.name);
        // Frame pieces are children of the tile, so dx and dy are offsets from the tile's centre.
        piece->transform().localPosition = {border.dx, border.dy, 0.0f};
    }
    if (playable) MakeSprite(Configure::Mask(), "Mask", cell)->transform().localPosition = at;
    if (node.box) {
        MakeSprite(Configure::CollectibleBox(), "Box", cell)->transform().localPosition =
            at + Vec3{0.0f, -0.76f, 0.0f};
    }
    // A fresh NodeView records no waffle and no cage, so this first sync creates whichever the
    // cell starts with.
    SyncNode(index);
}

GameObject* BoardView::NodeObject(int index) const {
    if (index < 0 || index >= static_cast<int>(nodes_.size())) return nullptr;
    return nodes_[static_cast<std::size_t>(index)].node.Get();
}

// Between two syncs a slot may already belong to a new piece while its object still shows the old
// one; the generation check returns null then instead of the wrong object.
GameObject* BoardView::PieceObject(const Item& item) const {
    if (item.slot >= pieces_.size()) return nullptr;
    const PieceView& view = pieces_[item.slot];
    GameObject* object = view.object.Get();
    if (!object || view.generation != item.generation || !object->activeSelf()) return nullptr;
    return object;
}

std::vector<GameObject*> BoardView::FlyingObjects() const {
    std::vector<GameObject*> flying;
    for (const CopyView& copy : copies_) {
        if (GameObject* object = copy.object.Get(); object && object->activeSelf()) flying.push_back(object);
    }
    return flying;
}

// Waffles lose layers and cages break; neither comes back within a level.
void BoardView::SyncNode(int index) {
    const Node& node = board_->nodes[static_cast<std::size_t>(index)];
    NodeView& view = nodes_[static_cast<std::size_t>(index)];
    GameObject* cell = view.node.Get();
    if (!cell) return;
    const Vec3 at = board_->NodeLocalPosition(node.i, node.j);
    // The last shown type is remembered, so objects are replaced only on a change and an unchanged
    // cell costs two comparisons. The type is recorded even when nothing is left to show, or the
    // branch would run again every frame.
    if (node.waffle.type != view.waffleType) {
        if (GameObject* old = view.waffle.Get()) crumb::Destroy(old);
        view.waffle = {};
        if (node.HasWaffle()) {
            // Counts from WAFFLE_1, which gives 1 layer; this relies on the enum listing the
            // waffles in order of layers without gaps.
            const int layers = static_cast<int>(node.waffle.type) - static_cast<int>(WAFFLE_TYPE::WAFFLE_1) + 1;
            GameObject* waffle = MakeSprite(Configure::WafflePath(layers), "Waffle", cell);
            waffle->transform().localPosition = at;
            view.waffle = waffle;
        }
        view.waffleType = node.waffle.type;
    }
    if (node.cage.type != view.cageType) {
        if (GameObject* old = view.cage.Get()) crumb::Destroy(old);
        view.cage = {};
        if (node.HasCage()) {
            GameObject* cage = MakeSprite(Configure::Cage1(), "Cage", cell);
            cage->transform().localPosition = at;
            view.cage = cage;
        }
        view.cageType = node.cage.type;
    }
    SyncOvenMark(index);
}

// The oven's first choice stays marked until the swap has run or the choice
// is taken back; the mark sits over the piece, under the effects.
void BoardView::SyncOvenMark(int index) {
    const Node& node = board_->nodes[static_cast<std::size_t>(index)];
    NodeView& view = nodes_[static_cast<std::size_t>(index)];
    GameObject* mark = view.ovenMark.Get();
    // The mark is made the first time the cell is chosen and afterwards only switched on and off,
    // so cells never chosen carry no extra object.
    if (node.ovenActive && !mark) {
        GameObject* cell = view.node.Get();
        if (!cell) return;
        mark = MakeSprite(Configure::BoosterActive(), "Booster Active", cell);
        mark->transform().localPosition = board_->NodeLocalPosition(node.i, node.j);
        view.ovenMark = mark;
    }
    if (mark && mark->activeSelf() != node.ovenActive) mark->SetActive(node.ovenActive);
}

// Growing the vector can move every PieceView, so a returned reference holds only until the next
// call with a larger slot.
BoardView::PieceView& BoardView::ViewFor(const Item& item) {
    if (item.slot >= pieces_.size()) pieces_.resize(item.slot + 1);
    return pieces_[item.slot];
}

// The board tells where a piece's scale is heading (shrinking away, growing
// into a combined breaker); the view eases it there over the board's time
// for that change.
float BoardView::ShownScale(PieceView& view, const Item& item, Tick now) const {
    // A new target starts an ease from the previous target. For a piece going from 1 to 0, halfway
    // through the time gives 1 + (0 - 1) * 0.5 = 0.5. The end lies at least one tick after the
    // beginning, which keeps the division below from dividing by zero when the setting comes to no
    // ticks.
    if (item.scale != view.toScale) {
        const float seconds = item.destroying ? board_->Settings().destroyTime : board_->Settings().changingTime;
        view.fromScale = view.toScale;
        view.toScale = item.scale;
        view.scaleBegin = now;
        view.scaleEnd = now + std::max<Tick>(1, TicksFor(seconds));
    }
    if (now >= view.scaleEnd) return view.toScale;
    const float t = static_cast<float>(now - view.scaleBegin) / static_cast<float>(view.scaleEnd - view.scaleBegin);
    return view.fromScale + (view.toScale - view.fromScale) * t;
}

// New pieces enter from above the board; they fade in as they cross its top
// edge instead of being drawn over the level screen.
float BoardView::FadeAboveBoard(float y) const {
    // Fully visible up to the top edge, invisible half a cell above it, and linear between: a
    // quarter of a cell above the edge gives 0.5.
    const float half = Board::NodeSize() * 0.5f;
    return std::clamp((topEdge_ + half - y) / half, 0.0f, 1.0f);
}

void BoardView::SyncPiece(const Item& item, int nodeIndex, Tick now) {
    PieceView& view = ViewFor(item);
    GameObject* cell = nodes_[static_cast<std::size_t>(nodeIndex)].node.Get();
    GameObject* object = view.object.Get();
    if (!object) {
        object = MakeSprite(Configure::ItemPrefab(item.type), "Item", cell);
        view.object = object;
        view.sprite = object->GetComponent<SpriteRenderer>();
        if (!view.sprite) view.sprite = object->AddComponent<SpriteRenderer>();
        view.type = item.type;
        view.nodeIndex = nodeIndex;
        view.generation = 0;
    }
    // The slot has a new piece. Its scale is taken over at once, since easing from the last
    // owner's scale would show a change that did not happen; scaleEnd 0 means no ease is running.
    // Type NONE makes the next check set the picture again.
    if (view.generation != item.generation) {
        view.generation = item.generation;
        view.fromScale = view.toScale = item.scale;
        view.scaleEnd = 0;
        view.type = ITEM_TYPE::NONE;
    }
    if (view.type != item.type) {
        view.type = item.type;
        view.sprite->picture = Configure::ItemPrefab(item.type);
    }
    if (view.nodeIndex != nodeIndex) {
        // Position, scale and rotation are all written below, so nothing of the placement under
        // the old cell needs keeping.
        object->SetParent(cell, false);
        view.nodeIndex = nodeIndex;
    }
    if (!object->activeSelf()) object->SetActive(true);
    const Vec3 at = item.Position();
    object->transform().localPosition = at;
    const float scale = ShownScale(view, item, now);
    object->transform().localScale = {scale, scale, 1.0f};
    object->transform().localRotationZ = item.RotationAt(now);
    view.sprite->color.a = FadeAboveBoard(at.y);
    view.sprite->sortingLayerName = item.effectLayer ? kEffectLayer : kItemLayer;
    view.sprite->sortingOrder = item.sortingOrder;
    // Sync hides every view whose stamp is not the current tick, so this line is what keeps the
    // piece on screen.
    view.seen = now;
}

// The copies fly to the interface in world units, whatever the board's slide.
void BoardView::SyncCopies(Tick now, float offsetX) {
    const std::vector<FlyingCopy>& flying = board_->FlyingCopies();
    if (copies_.size() < flying.size()) copies_.resize(flying.size());
    // The flight is timed in whole fixed steps of the game's clock, not by the board's tick;
    // without a game it stays at step 0.
    const std::int64_t step = game_ ? game_->time().now() / kUnitsPerFixedStep : 0;
    (void)now;
    for (std::size_t k = 0; k < flying.size(); ++k) {
        const FlyingCopy& copy = flying[k];
        CopyView& view = copies_[k];
        GameObject* object = view.object.Get();
        if (!copy.alive) {
            if (object && object->activeSelf()) object->SetActive(false);
            continue;
        }
        if (!object) {
            object = scene().CreateObject(copy.name, &gameObject());
            view.object = object;
            view.sprite = object->AddComponent<SpriteRenderer>();
            view.sprite->sortingLayerName = kOnTopUiLayer;
            view.generation = 0;
        }
        // A reused slot gets the new copy's name, picture and scale once; only the position
        // changes on every frame after that.
        if (view.generation != copy.generation) {
            view.generation = copy.generation;
            object->SetName(copy.name);
            view.sprite->picture = copy.sprite;
            view.sprite->size = {Board::NodeSize(), Board::NodeSize()};
            object->transform().localScale = {copy.scale, copy.scale, 1.0f};
        }
        if (!object->activeSelf()) object->SetActive(true);
        // Before its first step a copy waits at its start. The copies are children of the sliding
        // view, so the slide is taken off again: x 2 with an offset of 0.5 is stored as 1.5.
        const Vec3 at = step < copy.firstStep ? copy.from : copy.PositionAtStep(step);
        object->transform().localPosition = {at.x - offsetX, at.y, at.z};
    }
}

void BoardView::Sync() {
    if (!built_ || !board_) return;
    const Tick now = board_->Now();
    const float offsetX = board_->OffsetX();
    // Cells, pieces and copies all hang under this object, so one assignment slides the whole
    // board.
    gameObject().transform().localPosition.x = offsetX;
    for (int index = 0; index < static_cast<int>(nodes_.size()); ++index) {
        SyncNode(index);
        if (const Item* item = board_->nodes[static_cast<std::size_t>(index)].item; item && item->alive)
            SyncPiece(*item, index, now);
    }
    // Pieces no cell holds any more have gone from the board.
    for (PieceView& view : pieces_) {
        // Runs after the loop over the cells has stamped every living piece. The object is only
        // switched off, ready for the slot's next owner.
        if (view.seen == now) continue;
        if (GameObject* object = view.object.Get(); object && object->activeSelf()) object->SetActive(false);
    }
    SyncCopies(now, offsetX);
}

}  // namespace crumb
