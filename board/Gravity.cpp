// Straight falls, new pieces from the top, diagonal slides, and the movement.
#include "board/Gravity.h"

#include "board/Board.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace crumb {

// The board's size and cells, read where the walks need them: the walks
// themselves step through the cells by pointer.
Node& Gravity::CellAt(int row, int column) const {
    return board_.nodes[static_cast<std::size_t>(board_.NodeOrder(row, column))];
}
int Gravity::Rows() const { return board_.Level().row; }
int Gravity::Columns() const { return board_.Level().column; }

void Gravity::Drop() {
    const auto columns = static_cast<std::size_t>(Columns());
    const int rows = Rows();
    // Most columns are full and at rest, and nothing under an open cell
    // moves: the look for the open cell also notes where in the column the
    // fall walk may find something to start.
    std::vector<int>& walkFrom = refill_.fallWalkFrom;
    walkFrom.assign(columns, -1);
    if (rows <= 0) return;
    const Node* const topRow = board_.nodes.data();
    const Node* const bottomRow = topRow + (rows - 1) * Columns();
    MarshmallowRoom room;
    RefillPass pass(room);
    int leftOpen = -1;
    // A column's refill reads only that column and counts of pieces that
    // falls do not change, so each column falls and is refilled in turn, and
    // the draws still come column by column.
    for (std::size_t j = 0; j < columns; ++j) {
        bool atRest = true;
        const Node* lowest = LowestOpenCell(bottomRow + j, topRow + j, atRest);
        if (!atRest) walkFrom[j] = rows - 1;
        if (!lowest) continue;  // full
        if (atRest) walkFrom[j] = lowest->i;
        const int open = FallInColumn(static_cast<int>(j), lowest->i);
        if (open >= 0)
            leftOpen = std::max(leftOpen, GenerateNewItemsInColumn(static_cast<int>(j), open, true, std::nullopt, pass));
    }
    // Slides only fill cells the refill could not reach.
    if (leftOpen >= 0) SlideIntoOpenCells(room, leftOpen);
    DropItems(walkFrom);
}

namespace {
void MoveInto(Item& piece, Node& to) {
    if (piece.node && piece.node->item == &piece) piece.node->SetItem(nullptr);
    to.SetItem(&piece);
    piece.node = &to;
}
}  // namespace

void Gravity::SetDropTargets() {
    for (int j = 0; j < Columns(); ++j) SetDropTargetsInColumn(j);
}

int Gravity::LowestOpenRow(int j, int from) {
    if (from < 0) return -1;
    bool atRest = true;
    const Node* lowest = LowestOpenCell(&CellAt(from, j), &CellAt(0, j), atRest);
    return lowest ? lowest->i : -1;
}

const Node* Gravity::LowestOpenCell(const Node* from, const Node* top, bool& atRest) const {
    const std::ptrdiff_t up = -Columns();
    for (const Node* cell = from;; cell += up) {
        const Item* piece = cell->item;
        if (!piece) {
            if (cell->CanStoreItem()) return cell;
        } else {
            atRest &= piece->settledIn_ == cell || piece->dropping;
        }
        if (cell == top) return nullptr;
    }
}

int Gravity::SetDropTargetsInColumn(int j) {
    const int lowest = LowestOpenRow(j, Rows() - 1);
    return lowest < 0 ? -1 : FallInColumn(j, lowest);
}

int Gravity::FallInColumn(int j, int lowest) {
    // One pass upwards from the lowest open cell: nothing lower has an open
    // cell to fall into. Going up, `landing` is where a piece in the current
    // cell would fall: the lowest cell that can hold it in the unbroken run
    // of empty cells it can pass, straight under it. Pieces fill a run from
    // its bottom, so the lowest cell left open is the landing of the first
    // run that ends with one.
    const std::ptrdiff_t up = -Columns();
    Node* landing = &CellAt(lowest, j);
    Node* leftOpen = nullptr;
    const auto endRun = [&] {
        if (!leftOpen) leftOpen = landing;
        landing = nullptr;
    };
    bool openUnder = true;  // the cell under the current one is empty and passable
    Node* cell = landing;
    for (int i = lowest - 1; i >= 0; --i) {
        cell += up;
        if (cell->item) {
            if (!landing || !openUnder || !cell->item->Movable()) {
                openUnder = false;
                endRun();
                continue;
            }
            MoveInto(*cell->item, *landing);
            // The run now ends just above the filled cell.
            Node* above = landing + up;
            landing = nullptr;
            for (; above != cell; above += up)
                if (above->CanStoreItem()) {
                    landing = above;
                    break;
                }
        }
        // The cell is empty now: a hole ends the run, any other cell joins it.
        if (!cell->CanGoThrough()) {
            openUnder = false;
            endRun();
            continue;
        }
        if (!openUnder) {
            openUnder = true;
            landing = nullptr;
        }
        if (!landing && cell->CanStoreItem()) landing = cell;
    }
    endRun();
    return leftOpen ? leftOpen->i : -1;
}

ITEM_TYPE Gravity::NewItemType(const Node& node, RefillPass& pass) {
    if (!collectiblesWanted_) collectiblesWanted_ = board_.Level().HasTarget(TARGET_TYPE::COLLECTIBLE);
    if (node.i == 0 && *collectiblesWanted_) {
        std::vector<ITEM_TYPE>& kinds = refill_.kinds;
        if (!pass.collectiblesKnown) {
            board_.CheckGenerateCollectible(kinds);
            pass.collectiblesKnown = true;
        }
        const auto& markers = board_.Level().collectibleGenerateMarkers;
        if (!kinds.empty() &&
            (markers.empty() || std::find(markers.begin(), markers.end(), node.j) != markers.end()) &&
            board_.Rng().Range(0, 1) == 0) {
            pass.collectiblesKnown = false;  // the one taken now counts against the rest
            return kinds[static_cast<std::size_t>(board_.Rng().Range(0, static_cast<int>(kinds.size()) - 1))];
        }
    }
    if (pass.marshmallowMade) return ITEM_TYPE::COOKIE_RAMDOM;
    if (HasMarshmallowRoom(pass.marshmallowRoom) && board_.Rng().Range(0, 1) == 0) {
        pass.marshmallowMade = true;
        ++pass.marshmallowRoom.standing;
        return ITEM_TYPE::MARSHMALLOW;
    }
    return ITEM_TYPE::COOKIE_RAMDOM;
}

bool Gravity::HasMarshmallowRoom(MarshmallowRoom& room) {
    if (room.wanted == MarshmallowRoom::kUnknown) {
        room.wanted = MarshmallowsWanted();
        room.standing = MarshmallowsOnBoard(room.wanted);
    }
    return room.standing < room.wanted;
}

int Gravity::MarshmallowsWanted() const {
    const BoardLevel& level = board_.Level();
    if (!level.HasTarget(TARGET_TYPE::MARSHMALLOW)) return 0;
    std::int64_t wanted = level.marshmallowMoreThanTarget;  // four targets and the extra add up past an int
    for (int slot = 1; slot <= 4; ++slot)
        if (level.Target(slot).type == TARGET_TYPE::MARSHMALLOW)
            wanted += board_.TargetLeft(slot);
    return static_cast<int>(std::clamp<std::int64_t>(wanted, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The count stops as soon as enough marshmallows stand on the board.
int Gravity::MarshmallowsStanding(int atMost) const {
    int standing = 0;
    for (const Node& node : board_.nodes) {
        if (standing >= atMost) break;
        standing += node.item && node.item->type == ITEM_TYPE::MARSHMALLOW ? 1 : 0;
    }
    return standing;
}

int Gravity::MarshmallowsOnBoard(int atMost) {
    // One pass drops the gone ones and counts the rest.
    int standing = 0;
    auto kept = marshmallows_.begin();
    for (const ItemRef& made : marshmallows_) {
        if (!made) continue;
        *kept++ = made;
        // Standing means held by its cell and still a marshmallow.
        const Item& piece = *made.item;
        if (standing < atMost)
            standing += piece.node && piece.node->item == &piece && piece.type == ITEM_TYPE::MARSHMALLOW ? 1 : 0;
    }
    marshmallows_.erase(kept, marshmallows_.end());
    return standing;
}

void Gravity::GenerateNewItems(bool IsDrop, Vec3 pos) {
    std::vector<int>& lowestOpen = refill_.lowestOpen;
    lowestOpen.resize(static_cast<std::size_t>(Columns()));
    for (int j = 0; j < Columns(); ++j) lowestOpen[static_cast<std::size_t>(j)] = LowestOpenRow(j, Rows() - 1);
    MarshmallowRoom room;
    RefillColumns(lowestOpen, IsDrop, pos, room);
}

namespace {
// The callers name no spot to come from by the zero position.
std::optional<Vec3> SpotOrNone(Vec3 pos) { return pos != Vec3{} ? std::optional(pos) : std::nullopt; }
}  // namespace

int Gravity::RefillColumns(std::span<const int> lowestOpen, bool IsDrop, Vec3 pos, MarshmallowRoom& room) {
    RefillPass pass(room);
    const std::optional<Vec3> from = SpotOrNone(pos);
    int leftOpen = -1;
    for (int j = 0; j < Columns(); ++j) {
        const int open = lowestOpen[static_cast<std::size_t>(j)];
        if (open >= 0) leftOpen = std::max(leftOpen, GenerateNewItemsInColumn(j, open, IsDrop, from, pass));  // else full
    }
    return leftOpen;
}

int Gravity::GenerateNewItemsInColumn(int j, int lowestOpen, bool IsDrop, std::optional<Vec3> from, RefillPass& pass) {
    if (lowestOpen < 0) return -1;  // full
    // New pieces come in at the top, so a cell takes one only when nothing
    // above it stops a fall: a hole, or a piece that cannot move. Refilling
    // fills cells below the ones still to be looked at, never above, so the
    // rows that can be reached are counted once before the refill.
    const std::ptrdiff_t down = Columns();
    Node* const top = &CellAt(0, j);
    int reach = 0;  // every row above this one lets a new piece through
    for (const Node* above = top; reach < lowestOpen; above += down, ++reach)
        if (!above->CanGoThrough() || (above->item && !above->item->Movable())) break;
    // Every open cell of the column is at or above its lowest one; the
    // first one left open is the lowest.
    int leftOpen = -1;
    // New pieces start above their cells by as many rows as the first one
    // refilled (the lowest) lies under the top, less the pass-through cells
    // there; a refill after a slide starts them all a row above `from`.
    const bool fromPos = from.has_value();
    const Vec3 startAtPos = fromPos ? *from + Vec3{0.0f, Board::NodeSize(), 0.0f} : Vec3{};
    std::optional<Vec3> raise;  // known at the first piece refilled
    Node* cell = top + lowestOpen * down;
    for (int i = lowestOpen; i >= 0; --i, cell -= down) {
        if (cell->item) continue;
        if (i > reach || !cell->CanStoreItem()) {
            if (leftOpen < 0 && cell->CanStoreItem()) leftOpen = i;
            continue;
        }
        if (!fromPos && !raise)
            raise = Vec3{0.0f, Board::NodeSize() * static_cast<float>(i + 1 - PassThroughOnTop(top)), 0.0f};
        const Vec3 start = fromPos ? startAtPos : cell->position + *raise;
        Item* piece = cell->GenerateItem(NewItemType(*cell, pass));
        if (!piece && leftOpen < 0) leftOpen = i;
        if (piece && IsDrop) {
            piece->rest_ = start;
            piece->motion_.active = false;
            piece->settledIn_ = nullptr;
        }
    }
    return leftOpen;
}

int Gravity::PassThroughOnTop(const Node* top) const {
    int k = 0;
    for (const Node* cell = top; k < Rows() && cell->tile.type == TILE_TYPE::PASS_THROUGH; cell += Columns()) ++k;
    return k;
}

void Gravity::Move() {
    refill_.fallWalkFrom.assign(static_cast<std::size_t>(Columns()), Rows() - 1);  // slides mark the columns they change
    MarshmallowRoom room;
    SlideIntoOpenCells(room, Rows() - 1);
}

void Gravity::SlideIntoOpenCells(MarshmallowRoom& room, int lowestOpen) {
    const int columns = Columns();
    for (int i = lowestOpen; i >= 0; --i)
        for (Node *x = &CellAt(i, 0), *const rowEnd = x + columns; x != rowEnd; ++x) {
            if (x->item || !x->CanStoreItem()) continue;
            // The way to the source is read from the same search.
            BeginSourceQuery();
            Node* s = SourceOf(*x);
            if (!s) continue;
            const Vec3 p = board_.ColumnFirstItemPosition(0, s->j);
            std::vector<Vec3>& path = path_;
            path.clear();
            AddMovePath(*x, path);
            path.push_back(s->position);
            Item& piece = *s->item;
            MoveInto(piece, *x);
            piece.dropPath.assign(path.rbegin(), path.rend());
            piece.settledIn_ = nullptr;
            SettleAfterSlide(std::min(s->j, x->j), std::max(s->j, x->j), p, room);
        }
}

// Before a slide every column had fallen and been refilled as far as it can,
// and falls and refills never reach past their own column: only the column
// the piece left and the one it came to can move or take new pieces now.
void Gravity::SettleAfterSlide(int leftColumn, int rightColumn, Vec3 refillFrom, MarshmallowRoom& room) {
    refill_.fallWalkFrom[static_cast<std::size_t>(leftColumn)] = Rows() - 1;
    refill_.fallWalkFrom[static_cast<std::size_t>(rightColumn)] = Rows() - 1;
    const int leftOpen = SetDropTargetsInColumn(leftColumn);
    const int rightOpen = rightColumn != leftColumn ? SetDropTargetsInColumn(rightColumn) : -1;
    RefillPass pass(room);
    const std::optional<Vec3> from = SpotOrNone(refillFrom);
    GenerateNewItemsInColumn(leftColumn, leftOpen, true, from, pass);
    if (rightColumn != leftColumn) GenerateNewItemsInColumn(rightColumn, rightOpen, true, from, pass);
}

Node* Gravity::SourceNode(const Node& node) {
    BeginSourceQuery();
    return SourceOf(node);
}

void Gravity::MovePath(const Node& from, std::vector<Vec3>& path) {
    BeginSourceQuery();
    AddMovePath(from, path);
}

void Gravity::BeginSourceQuery() {
    if (sourceQuery_.size() != board_.nodes.size()) {
        sourceQuery_.assign(board_.nodes.size(), 0);
        sourceFound_.assign(board_.nodes.size(), nullptr);
        sourceQueryNow_ = 0;
    }
    if (++sourceQueryNow_ == 0) {  // wrapped round: no answer may look current
        std::fill(sourceQuery_.begin(), sourceQuery_.end(), 0);
        sourceQueryNow_ = 1;
    }
}

namespace {
bool OpenWay(const Node* cell) { return cell && !cell->item && cell->CanGoThrough(); }
}  // namespace

Node* Gravity::SourceOf(const Node& node) {
    const std::size_t at = static_cast<std::size_t>(node.OrderOnBoard());
    if (sourceQuery_[at] == sourceQueryNow_) return sourceFound_[at];
    Node* found = nullptr;
    Node* top = node.TopNeighbor();
    if (OpenWay(top)) found = SourceOf(*top);
    for (Node* side : {node.TopLeftNeighbor(), node.TopRightNeighbor()}) {
        if (found || !side) continue;
        if (OpenWay(side)) found = SourceOf(*side);
        else if (side->item && side->item->Movable()) found = side;
    }
    // Every way leads upwards, so no cell is asked again while its answer is
    // being found.
    sourceQuery_[at] = sourceQueryNow_;
    sourceFound_[at] = found;
    return found;
}

void Gravity::AddMovePath(const Node& from, std::vector<Vec3>& path) {
    for (const Node* at = &from; at; at = NextOnMovePath(*at)) path.push_back(at->position);
}

// The way follows the same choice as the source search: when the upper-left
// cell is itself the source, the way ends here rather than going on through
// the upper right.
const Node* Gravity::NextOnMovePath(const Node& node) {
    Node* top = node.TopNeighbor();
    if (OpenWay(top) && SourceOf(*top)) return top;
    for (Node* side : {node.TopLeftNeighbor(), node.TopRightNeighbor()}) {
        if (!side) continue;
        if (OpenWay(side)) {
            if (SourceOf(*side)) return side;
        } else if (side->item && side->item->Movable()) {
            return nullptr;
        }
    }
    return nullptr;
}

bool Gravity::StandsInItsCell(const Item& item, Vec3 current) {
    return item.dropPath.size() < 2 && NearItsCell(item, current);
}

bool Gravity::NearItsCell(const Item& item, Vec3 current) {
    const Vec3 target = item.node->position;
    return std::fabs(current.x - target.x) <= 0.1f && std::fabs(current.y - target.y) <= 0.1f;
}

void Gravity::SettleAfterFall(Item& item, Tick now) {
    // What the next fall check would find, known now: its column can be
    // passed by while nothing else moves. (A fall starts only for a piece in
    // a cell, and a piece never leaves the board's cells.)
    if (!item.MovingAt(now) && NearItsCell(item, item.rest_)) item.settledIn_ = item.node;
}

void Gravity::DropItems() {
    refill_.fallWalkFrom.assign(static_cast<std::size_t>(Columns()), Rows() - 1);
    DropItems(refill_.fallWalkFrom);
}

void Gravity::DropItems(std::span<const int> walkFrom) {
    // Nearly every piece rests in its own cell with no movement running, and
    // most were found so by an earlier check: those are passed over on one
    // comparison. The rest take the full look at where they are now.
    const Tick now = board_.Now();
    const Tick begin = motions_.NextTick();  // of every fall started here
    const int rows = Rows(), columns = Columns();
    if (rows <= 0) return;
    const auto fallIfAway = [&](Item& piece) {
        if (piece.MovingAt(now) || piece.dropPath.size() >= 2) {
            const Vec3 current = piece.PositionAt(now);
            if (!StandsInItsCell(piece, current)) StartDrop(piece, current);
        } else if (!NearItsCell(piece, piece.rest_)) {
            StartFall(piece, piece.rest_, begin);
        } else {
            piece.settledIn_ = piece.node;
        }
    };
    for (int j = 0; j < columns; ++j) {
        const int from = walkFrom[static_cast<std::size_t>(j)];
        if (from < 0) continue;
        const Node* const top = &CellAt(0, j);
        for (const Node* cell = &CellAt(from, j);; cell -= columns) {
            Item* piece = cell->item;
            if (piece && piece->settledIn_ != cell && !piece->dropping) fallIfAway(*piece);
            if (cell == top) break;
        }
    }
}

void Gravity::ItemDrop(Item& item) {
    if (item.dropping) return;
    const Vec3 current = item.Position();
    if (!StandsInItsCell(item, current)) StartDrop(item, current);
}

void Gravity::StartDrop(Item& item, Vec3 current) {
    if (item.dropPath.size() >= 2) StartSlideDrop(item, current);
    else StartFall(item, current, motions_.NextTick());
}

void Gravity::StartFall(Item& item, Vec3 current, Tick begin) {
    item.dropping = true;
    ++board_.droppingItems;
    const Vec3 target = item.node->position;
    motions_.StartFall(item, current, target, begin, (current.y - target.y) / Board::NodeSize() * board_.Settings().dropTime);
}

void Gravity::StartSlideDrop(Item& item, Vec3 current) {
    item.dropping = true;
    ++board_.droppingItems;
    // The path starts at the piece's current height: above its first point
    // it is raised a cell at a time until it is there.
    const std::vector<Vec3>& path = item.dropPath;
    std::size_t raised = 0;
    for (float d = current.y - path.front().y; d > 0.1f; d -= Board::NodeSize()) ++raised;
    Vec3* out = item.motion_.points.Resize(raised + path.size());
    Vec3 above = path.front();
    for (std::size_t k = raised; k > 0; --k) {
        above = above + Vec3{0.0f, Board::NodeSize(), 0.0f};
        out[k - 1] = above;
    }
    std::copy(path.begin(), path.end(), out + raised);
    motions_.Run(item, MotionTag::Drop, (current.y - path.back().y) / Board::NodeSize() * board_.Settings().dropTime);
}

}  // namespace crumb
