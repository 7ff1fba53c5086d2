// Building the board of a level: nodes and their layers, geometry, the pool
// of pieces, and the pass that clears ready-made lines from the start.
#include "board/Board.h"

#include "engine/Log.h"
#include "level/BoardLimits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace crumb {

namespace {

// The board keeps a row of every colour, and a column, in one 64-bit mask
// (BoardLimits). The loader refuses larger levels; a board refuses them too
// rather than search them wrongly.
BoardLevel Held(BoardLevel level) {
    // Only the upper ends are checked: a size of zero or below passes and is met later by the
    // max(0, ...) clamps. The throw comes from the first member initialiser, before the
    // constructor body has added any system to the game.
    if (level.row > BoardLimits::kRows || level.column > BoardLimits::kColumns)
        throw std::invalid_argument(fmt::format("a board of {} columns and {} rows is larger than the {} columns and {} rows "
                                                "the board holds",
                                                level.column, level.row, BoardLimits::kColumns, BoardLimits::kRows));
    return level;
}

}  // namespace

// The null game makes the clock build a headless game of its own; the overload below hands it the
// caller's game instead.
Board::Board(BoardLevel level, BoardSettings settings, Random& random, BoardServices services)
    : Board(Joined{nullptr}, std::move(level), settings, random, services) {}

Board::Board(Game& game, BoardLevel level, BoardSettings settings, Random& random, BoardServices services)
    : Board(Joined{&game}, std::move(level), settings, random, services) {}

Board::Board(Joined joined, BoardLevel level, BoardSettings settings, Random& random, BoardServices services)
    : level_(Held(std::move(level))),
      settings_(settings),
      random_(random),
      services_(services),
      clock_(joined.game),
      game_(clock_.game()) {
    // Both systems are members of the board, and the game may outlive it, so each AddSystem here
    // needs its RemoveSystem in the destructor.
    game_.AddSystem(touches_, FramePhase::Input);
    game_.AddSystem(motions_, FramePhase::Tweens);
    // The methods below call through services_ without testing its pointers, so the filled set
    // must be in place before any of them runs.
    services_ = standIns_.Fill(services_);
    // Layers shorter than the board read as empty cells rather than past their end.
    const auto cells = static_cast<std::size_t>(std::max(0, level_.Cells()));
    // From here on a cell's order on the board is a valid index into each of the four layers. A 9
    // by 9 level with 80 tile entries gets one NONE at index 80, and entries past the last cell
    // are cut off.
    level_.tileLayerData.resize(cells, TILE_TYPE::NONE);
    level_.waffleLayerData.resize(cells, WAFFLE_TYPE::NONE);
    level_.itemLayerData.resize(cells, ITEM_TYPE::NONE);
    level_.cageLayerData.resize(cells, CAGE_TYPE::NONE);
}

Board::~Board() {
    // The routines hold a pointer to this board, in their frames and in the conditions they wait
    // on, so the scheduler must drop them before the members go.
    game_.scheduler().StopAll(hintRoutines_);
    game_.scheduler().StopAll(routines_);
    game_.RemoveSystem(touches_);
    game_.RemoveSystem(motions_);
}

// ---- Pool ----

Item* Board::NewItem() { return pool_.Take(*this); }

Board::PoolBlocks Board::TakePool() { return pool_.TakeBlocks(); }

void Board::AdoptPool(PoolBlocks blocks) { pool_.Adopt(std::move(blocks)); }

namespace {
constexpr ItemValues kNewPiece{};
}  // namespace

void Item::Renew() {
    // The assignment goes through the base class, so it resets the fields of ItemValues in one
    // step. Fields declared in Item itself are not touched by it and need a line of their own
    // below.
    static_cast<ItemValues&>(*this) = kNewPiece;
    dropPath.clear();
    // The path's points stay as they were: no movement runs to read them.
    motion_.begin = 0;
    motion_.end = 0;
    motion_.active = false;
}

// Counts up what RemoveItem counts down for pieces with the obstacle flag; an obstacle noted twice
// or not at all would leave the count wrong.
void Board::NoteObstacle(Item& piece) {
    ++obstaclesOnBoard_;
    if (piece.type == ITEM_TYPE::MARSHMALLOW) gravity_.NoteMarshmallow(piece);
}

ITEM_TYPE Board::DrawCookie() {
    // The tickets are built from the level on the first draw and reused by later ones.
    if (!cookieTickets_) cookieTickets_.emplace(level_);
    return cookieTickets_->Draw(random_);
}

void Board::RemoveItem(Item& item) {
    // A second call for the same piece must end here, or the obstacle count would drop twice and
    // the pool would get the piece twice.
    if (!item.alive) return;
    // The cell may already hold a successor, as when OnCompleteDestroy has generated the piece's
    // next kind, and that one must stay.
    if (item.node && item.node->item == &item) item.node->SetItem(nullptr);
    if (!dragging_.empty()) std::erase(dragging_, &item);  // a finger holds a piece in few frames
    item.alive = false;
    if (item.obstacle) --obstaclesOnBoard_;
    // Comes last: once given back, the piece may be handed out again by NewItem, so nothing may
    // use it as the old piece after this.
    pool_.Give(item);
}

// ---- Geometry ----

Vec3 Board::CalculateFirstNodePosition() const {
    // Half the span between the outer cell centres, which centres the grid on x and sets it one
    // unit lower on y. With 9 columns and 9 rows this gives x = -4 and y = 4 node sizes, less 1.
    return {-(static_cast<float>(level_.column) - 1) * NodeSize() * 0.5f,
            (static_cast<float>(level_.row) - 1) * NodeSize() * 0.5f - 1.0f, 0.0f};
}

std::vector<Item*> Board::GetListItems() const {
    std::vector<Item*> items;
    items.reserve(nodes.size());
    // Empty cells give a null entry, so entry k belongs to nodes[k].
    for (const Node& node : nodes) items.push_back(node.item);
    return items;
}

// Walks from row i towards the last row and gives the place of the first piece found. A column
// with no piece from there on gives the zero vector, which a caller can't tell from a piece
// standing at the origin.
Vec3 Board::ColumnFirstItemPosition(int i, int j) {
    for (int r = i; r < level_.row; ++r) {
        Node* node = GetNode(r, j);
        if (node && node->item) return node->item->Position();
    }
    return {};
}

// ---- Start of the level ----

void Board::Start() {
    SetState(GAME_STATE::PREPARING_LEVEL);
    moveLeft = level_.moves;
    for (int slot = 1; slot <= 4; ++slot) TargetLeft(slot) = level_.Target(slot).amount;
    // The order matters: boosters need pieces on the board, and the recolouring comes after them
    // so that it also clears lines their pieces have made. A false from GenerateNoMatches does not
    // stop the start.
    GenerateBoard();
    BeginBooster();
    GenerateNoMatches();
    StartRoutine(StartTargetPopup());
    services_.results->OnLevelStarted(level_.level);
}

void Board::GenerateBoard() {
    // Tiles, waffles, cages and pieces keep pointers to these nodes, so the vector gets its full
    // size here, before any layer is laid, and must not be resized while they are in use.
    nodes.assign(static_cast<std::size_t>(std::max(0, level_.Cells())), Node{});
    // A level of 9 rows and 0 columns has no nodes; both counts are then 0 rather than claiming
    // rows without cells.
    laidRows_ = nodes.empty() ? 0 : level_.row;
    laidColumns_ = nodes.empty() ? 0 : level_.column;
    runs_.Reset(std::max(0, level_.row), std::max(0, level_.column));
    for (int i = 0; i < level_.row; ++i)
        for (int j = 0; j < level_.column; ++j) {
            Node& node = nodes[static_cast<std::size_t>(NodeOrder(i, j))];
            node.board = this;
            node.i = i;
            node.j = j;
            node.position = NodeLocalPosition(i, j);
        }
    GenerateTileLayer();
    // Needs the tile types of the neighbours too, so it can't be folded into the loop of
    // GenerateTileLayer.
    GenerateTileBorder();
    GenerateWaffleLayer();
    GenerateItemLayer();
    GenerateCageLayer();
    GenerateCollectibleBoxByColumn();
    GenerateCollectibleBoxByNode();
}

void Board::GenerateTileLayer() {
    for (Node& node : nodes) {
        node.tile.type = level_.tileLayerData[static_cast<std::size_t>(node.OrderOnBoard())];
        node.tile.node = &node;
    }
}

// Each tile's borders from a grid of which cells hold a tile, with an empty
// margin one cell wide, instead of eight neighbour look-ups a tile.
void Board::GenerateTileBorder() {
    // The margin lets edge cells read their neighbours without a bounds test. With 9 rows and 9
    // columns the stride is 11: cell (0, 0) lies at 12 and its upper left neighbour at 0, cell (8,
    // 8) at 108 and its lower right neighbour at 120, the last of 121 entries.
    const auto stride = static_cast<std::size_t>(std::max(0, level_.column)) + 2;
    std::vector<std::uint8_t> tiled((static_cast<std::size_t>(std::max(0, level_.row)) + 2) * stride, 0);
    const auto at = [stride](const Node& node) {
        return (static_cast<std::size_t>(node.i) + 1) * stride + static_cast<std::size_t>(node.j) + 1;
    };
    for (const Node& node : nodes) tiled[at(node)] = Tile::TileNode(&node);
    for (Node& node : nodes) {
        const std::uint8_t* k = &tiled[at(node)];
        const std::uint8_t* above = k - stride;
        const std::uint8_t* below = k + stride;
        node.tile.SetBorder({above[0] != 0, below[0] != 0, k[-1] != 0, k[1] != 0, above[-1] != 0, above[1] != 0,
                             below[-1] != 0, below[1] != 0});
    }
}

void Board::GenerateWaffleLayer() {
    for (Node& node : nodes) {
        const WAFFLE_TYPE type = level_.waffleLayerData[static_cast<std::size_t>(node.OrderOnBoard())];
        if (type == WAFFLE_TYPE::WAFFLE_1 || type == WAFFLE_TYPE::WAFFLE_2 || type == WAFFLE_TYPE::WAFFLE_3)
            node.waffle = Waffle{type, &node};
    }
}

void Board::GenerateItemLayer() {
    for (Node& node : nodes) {
        // A cell that can't hold a piece is left without one and keeps the mask of a fresh node.
        if (!node.CanStoreItem()) continue;
        node.GenerateItem(level_.itemLayerData[static_cast<std::size_t>(node.OrderOnBoard())]);
        node.mask = true;
    }
}

void Board::GenerateCageLayer() {
    for (Node& node : nodes) {
        if (level_.cageLayerData[static_cast<std::size_t>(node.OrderOnBoard())] != CAGE_TYPE::CAGE_1) continue;
        node.cage.node = &node;
        node.SetCage(CAGE_TYPE::CAGE_1);
    }
}

void Board::GenerateCollectibleBoxByColumn() {
    if (!level_.HasTarget(TARGET_TYPE::COLLECTIBLE)) return;
    for (int c : level_.collectibleCollectColumnMarkers) {
        // Column markers put the box in the last row, row 8 of 9. A marker that yields no node, or
        // a cell that can't store a piece, is passed over.
        Node* node = GetNode(level_.row - 1, c);
        if (node && node->CanStoreItem()) node->box = true;
    }
}

void Board::GenerateCollectibleBoxByNode() {
    if (!level_.HasTarget(TARGET_TYPE::COLLECTIBLE)) return;
    for (Node& node : nodes)
        if (std::find(level_.collectibleCollectNodeMarkers.begin(), level_.collectibleCollectNodeMarkers.end(),
                      node.OrderOnBoard()) != level_.collectibleCollectNodeMarkers.end())
            node.box = true;
}

// Searches for lines of three or more, recolours their random cookies and searches again until a
// search comes back empty. The result is false when the bound is reached first.
bool Board::GenerateNoMatches() {
    // A layout that fixes three pieces of one colour in a line can never be
    // cleaned; the level checker rejects those, and here a bound keeps the
    // start from hanging on one that slipped through.
    constexpr int kMaxPasses = 200;
    MatchTable matches;
    GetMatches(FIND_DIRECTION::NONE, 3, matches);
    for (int pass = 0; !matches.empty(); ++pass) {
        // Tested before recolouring, so 200 passes are carried out in full and the search after
        // the last one still counts.
        if (pass == kMaxPasses) {
            Log().error("Level {}: the start layout still has lines of three after {} recolouring passes; "
                        "fixed pieces must not stand three in a line",
                        level_.level, kMaxPasses);
            return false;
        }
        for (std::size_t k = 0; k < matches.size(); ++k) {
            int changed = 0;
            for (Item* piece : matches[k]) {
                // Only plain cookies of random cells are recoloured: a begin
                // booster's piece keeps its kind, its neighbours change.
                if (piece->OriginCookieType() != ITEM_TYPE::COOKIE_RAMDOM || !piece->IsCookie()) continue;
                // The excluded colour moves on with each piece changed. In a line of three random
                // cookies of colour 2, the calls exclude 2, 3 and 4 in turn, besides the colours
                // of the neighbours.
                piece->GenerateColor(changed + piece->color);
                ++changed;
            }
        }
        // The new colours can form lines with cells outside the old ones, so the whole board is
        // searched again.
        GetMatches(FIND_DIRECTION::NONE, 3, matches);
    }
    return true;
}

// ---- Pieces ----

ITEM_TYPE Item::OriginCookieType() const {
    // Reads the layer at the cell the piece stands on now, so the answer describes the piece's own
    // origin only while it has not moved.
    if (!node) return ITEM_TYPE::NONE;
    return board->Level().itemLayerData[static_cast<std::size_t>(node->OrderOnBoard())];
}

Vec3 Item::PathPositionAt(Tick tick) const {
    const MotionPath& p = motion_.points;
    // Needs at least one point in the path. The loops below spread the time over the length of the
    // whole path, so the speed is the same on long and short legs.
    if (tick <= motion_.begin) return p.front();
    float total = 0.0f;
    for (std::size_t k = 1; k < p.size(); ++k) total += (p[k] - p[k - 1]).Magnitude();
    const float t = static_cast<float>(tick - motion_.begin) / static_cast<float>(motion_.end - motion_.begin);
    // With legs of 1 and 3, begin 10 and end 18, tick 14 gives t = 0.5 and along = 2. The first
    // leg uses up 1, and the remaining 1 of 3 lands a third of the way along the second.
    float along = t * total;
    for (std::size_t k = 1; k < p.size(); ++k) {
        const float leg = (p[k] - p[k - 1]).Magnitude();
        // Two equal points in a row make a leg of length 0, which must be skipped rather than
        // divided by.
        if (along <= leg && leg > 0.0f) return Lerp(p[k - 1], p[k], along / leg);
        along -= leg;
    }
    // Reached when the time is past the end or rounding leaves a little length over.
    return p.back();
}

void Item::Destroy(bool forced) { board->Destroy(*this, forced); }

void Item::ChangeSpriteAndType(int itemColor) {
    // A colour outside 1 to maxColors, such as the 0 of a rainbow, leaves the kind as it is.
    if (itemColor >= 1 && itemColor <= maxColors) SetType(TypeOf(ItemGroup::COOKIE, itemColor));
}

// Picks at random among the level's colours that differ from `except` and from the pieces above,
// left and right. The piece below is not looked at. When no colour passes, any colour of the level
// may be drawn.
void Item::GenerateColor(int except) {
    const std::vector<int>& colors = board->Level().usingColors;
    if (colors.empty()) return;
    auto colorAt = [](const Node* n) { return n && n->item ? n->item->color : -1; };
    const int top = colorAt(node ? node->TopNeighbor() : nullptr);
    const int left = colorAt(node ? node->LeftNeighbor() : nullptr);
    const int right = colorAt(node ? node->RightNeighbor() : nullptr);
    int candidates[maxColors];
    int count = 0;
    for (int c : colors)
        if (c != except && c != top && c != left && c != right && count < maxColors) candidates[count++] = c;
    Random& random = board->Rng();
    // Drawn even when candidates exist and replace it. Dropping the draw in that case would shift
    // the later numbers of the shared generator.
    int taken = colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size()) - 1))];
    if (count > 0) taken = candidates[random.Range(0, count - 1)];
    // Can be true only when there were no candidates, since those leave `except` out.
    if (taken == except) {
        taken = except % static_cast<int>(colors.size());
        // The fallback can name a colour the level does not use (0 included),
        // which would leave a cookie whose colour disagrees with its kind and
        // that never matches again; take the colour in use at that place instead.
        if (std::find(colors.begin(), colors.end(), taken) == colors.end())
            taken = colors[static_cast<std::size_t>(taken) % colors.size()];
    }
    SetColor(taken);
    // Reads the colour just set, so that kind and colour agree.
    ChangeSpriteAndType(color);
}

void Item::ChangeToRainbow() {
    SetColor(0);
    SetType(ITEM_TYPE::COOKIE_RAINBOW);
}

void Item::ChangeToBombBreaker() {
    if (IsCookie()) SetType(GetBombBreaker(type));
}

void Item::ChangeToXBreaker() {
    if (IsCookie()) SetType(GetXBreaker(type));
}

void Item::ChangeToColRowBreaker() {
    // Drawn before the cookie test, so a piece of another kind uses up a number as well.
    const int r = board->Rng().Range(0, 1);
    if (IsCookie()) SetType(r == 0 ? GetColumnBreaker(type) : GetRowBreaker(type));
}

void Item::SetRandomNextType() {
    const int r = board->Rng().Range(0, 3);
    if (!IsCookie()) return;
    static constexpr ItemGroup kKinds[] = {ItemGroup::COLUMN_BREAKER, ItemGroup::ROW_BREAKER, ItemGroup::BOMB_BREAKER,
                                           ItemGroup::X_BREAKER};
    // The piece itself stays a cookie for now; OnCompleteDestroy puts the `next` kind on its cell
    // once it has broken.
    next = TypeOf(kKinds[r], color);
}

void Item::Reset() {
    drag = false;
    swapDirection = {};
    // Forgets the partner of the last swap, so that a later one does not act on a cell or piece
    // left from it.
    neighborNode = nullptr;
    swapItem = nullptr;
}

}  // namespace crumb
