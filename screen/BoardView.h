#pragma once

#include "board/BoardServices.h"
#include "engine/Component.h"
#include "engine/FrameSystem.h"
#include "engine/GameTime.h"
#include "engine/Handle.h"
#include "model/Kinds.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

class Board;
class Item;
class Camera;
class Game;
class GameObject;
class SpriteRenderer;

// Shows the effects the board asks for through the game's effect pool.
class BoardViewEffects : public BoardEffects {
public:
    explicit BoardViewEffects(Game& game) : game_(game) {}
    void Show(std::string_view path, Vec3 position) override;
    void Stripe(std::string_view path, Vec3 position, float rotationDegrees) override;

private:
    Game& game_;
};

// Mirrors the headless board into the play scene: one object per cell
// ("Node 0", ...) holding its "Tile" with the frame pieces, "Waffle", "Item",
// "Cage" and "Box", plus the flying copies. It reads the board after every
// frame's work (a Late frame system) so what is drawn is what the latest tick
// left; it never changes the board. It also shows what the board only
// records: the hint's shake, the slide of the whole board while a dead board
// is recoloured, and the oven's mark on a chosen cell. Objects are made when the board first
// needs them and reused afterwards, so a running level allocates nothing.
class BoardView : public Component {
public:
    explicit BoardView(Board* board = nullptr) : board_(board) {}
    ~BoardView() override;

    // The camera shows the whole board's width (with its frame) on any window
    // shape, and at least the camera size the screen-fitting rules give.
    static float FittedOrthographicSize(int boardColumns, int screenWidth, int screenHeight);

    // Builds the cells at once (Awake does it too) and brings every object up
    // to the board's state now.
    void Build();
    void Sync();

    GameObject* NodeObject(int index) const;
    // The object showing a piece, or null when it is not shown.
    GameObject* PieceObject(const Item& item) const;
    // The copies in flight, as shown.
    std::vector<GameObject*> FlyingObjects() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct NodeView {
        ObjectHandle node, waffle, cage, ovenMark;
        WAFFLE_TYPE waffleType = WAFFLE_TYPE::NONE;
        CAGE_TYPE cageType = CAGE_TYPE::NONE;
    };
    struct PieceView {
        ObjectHandle object;
        SpriteRenderer* sprite = nullptr;
        std::uint32_t generation = 0;
        ITEM_TYPE type = ITEM_TYPE::NONE;
        int nodeIndex = -1;
        float fromScale = 1.0f, toScale = 1.0f;
        Tick scaleBegin = 0, scaleEnd = 0;
        Tick seen = -1;
    };
    struct CopyView {
        ObjectHandle object;
        SpriteRenderer* sprite = nullptr;
        std::uint32_t generation = 0;
    };
    struct LateSystem final : FrameSystem {
        explicit LateSystem(BoardView& v) : view(v) {}
        void OnFrame(Tick) override { view.Sync(); }
        Tick NextDueTick() override { return kNeverTick; }  // drawing only: never a reason to run a tick
        BoardView& view;
    };

    void BuildNode(int index);
    void SyncNode(int index);
    void SyncPiece(const Item& item, int nodeIndex, Tick now);
    void SyncCopies(Tick now, float offsetX);
    void SyncOvenMark(int index);
    PieceView& ViewFor(const Item& item);
    float ShownScale(PieceView& view, const Item& item, Tick now) const;
    float FadeAboveBoard(float y) const;
    GameObject* MakeSprite(const std::string& path, const char* name, GameObject* parent);

    Board* board_ = nullptr;
    Game* game_ = nullptr;
    LateSystem late_{*this};
    bool built_ = false;
    float topEdge_ = 0.0f;  // local y of the board's top edge
    std::vector<NodeView> nodes_;
    std::vector<PieceView> pieces_;  // by the piece's pool slot
    std::vector<CopyView> copies_;   // by the copy's slot on the board
};

}  // namespace crumb
