#include "board/Node.h"

#include "board/Board.h"
#include "model/Configure.h"
#include "model/ItemRules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace crumb {

bool Node::CanGenerateNewItem() const {
    if (!CanStoreItem()) return false;
    for (int r = i - 1; r >= 0; --r) {
        const Node* above = board->GetNode(r, j);
        if (!above->CanGoThrough()) return false;
        if (above->item && !above->item->Movable()) return false;
    }
    return true;
}

Item* Node::GenerateItem(ITEM_TYPE type) {
    // Nearly every piece a refill makes is a random cookie: asked first.
    if (type == ITEM_TYPE::COOKIE_RAMDOM) return GenerateRandomCookie();
    switch (type) {
    case ITEM_TYPE::NONE: return nullptr;
    case ITEM_TYPE::GINGERBREAD_RANDOM: return GenerateRandomGingerbread();
    case ITEM_TYPE::ROCK_CANDY_RANDOM: return GenerateRandomRockCandy();
    default: return InstantiateItem(type);
    }
}

Item* Node::GenerateRandomCookie() {
    ITEM_TYPE t = board->DrawCookie();
    // The level 3 tutorial teaches with a board that has no purple.
    if (board->Level().level == 3 && board->TutorialHelp().help && t == ITEM_TYPE::COOKIE_4) t = ITEM_TYPE::COOKIE_1;
    return InstantiateItem(t);
}

Item* Node::GenerateRandomGingerbread() {
    const int c = ColorOf(board->DrawCookie());
    return InstantiateItem(TypeOf(ItemGroup::GINGERBREAD, c));
}

Item* Node::GenerateRandomRockCandy() {
    const int c = ColorOf(board->DrawCookie());
    return InstantiateItem(TypeOf(ItemGroup::ROCK_CANDY, c));
}

namespace {
constexpr std::uint32_t GroupBit(ItemGroup group) { return std::uint32_t{1} << static_cast<unsigned>(group); }
constexpr bool InGroups(std::uint32_t groups, ItemGroup group) { return (groups >> static_cast<unsigned>(group)) & 1u; }

// Nothing is made as a placeholder: its colour is drawn first.
constexpr std::uint32_t kNotMade = GroupBit(ItemGroup::NONE) | GroupBit(ItemGroup::RANDOM_COOKIE) |
                                   GroupBit(ItemGroup::RANDOM_GINGERBREAD) | GroupBit(ItemGroup::RANDOM_ROCK_CANDY);
constexpr std::uint32_t kObstacles =
    GroupBit(ItemGroup::MARSHMALLOW) | GroupBit(ItemGroup::CHOCOLATE) | GroupBit(ItemGroup::ROCK_CANDY);
}  // namespace

Item* Node::InstantiateItem(ITEM_TYPE type) {
    const ItemGroup group = GroupOf(type);
    if (InGroups(kNotMade, group)) return nullptr;
    Item* piece = board->NewItem();
    piece->node = this;
    piece->type = type;
    piece->color = ColorOf(type);
    piece->obstacle = InGroups(kObstacles, group);
    if (piece->obstacle) CountObstacle(*piece);
    piece->rest_ = position;
    SetItem(piece);
    return piece;
}

void Node::CountObstacle(Item& piece) {
    board->NoteObstacle(piece);
}

void Node::WaffleExplode() {
    if (!HasWaffle() || !item) return;
    const ItemGroup g = GroupOf(item->type);
    const bool breaks = g == ItemGroup::COOKIE || IsBreaker(item->type) || g == ItemGroup::RAINBOW;
    if (!breaks) return;
    board->Audio().Play("WaffleExplodeAudio");
    board->CollectWaffle(*this);
    switch (waffle.type) {
    case WAFFLE_TYPE::WAFFLE_3: waffle.type = WAFFLE_TYPE::WAFFLE_2; break;
    case WAFFLE_TYPE::WAFFLE_2: waffle.type = WAFFLE_TYPE::WAFFLE_1; break;
    default: waffle.type = WAFFLE_TYPE::NONE; break;
    }
}

namespace {
// Named once, when the program starts: a breaking piece hands its path on
// without building it, and without asking every time whether it was built.
const std::array<std::string, maxColors + 1> kCookieExplosions = [] {
    std::array<std::string, maxColors + 1> all;
    for (std::size_t c = 1; c < all.size(); ++c) all[c] = Configure::CookieExplosionPath(static_cast<int>(c));
    return all;
}();
}  // namespace

std::string_view CookieExplosion(int color) {
    return color >= 1 && color <= maxColors ? std::string_view(kCookieExplosions[static_cast<std::size_t>(color)])
                                            : std::string_view();
}

void Node::CageExplode() {
    if (!HasCage()) return;
    BreakCage();
    if (item) board->StartRoutine(board->ResetDestroying(ItemRef(item)));
}

void Node::BreakCage() {
    if (!HasCage()) return;
    const ITEM_TYPE cookie = item ? GetCookie(item->type) : ITEM_TYPE::NONE;
    board->CollectCage(*this);
    if (cookie != ITEM_TYPE::NONE) board->Effects().Show(CookieExplosion(ColorOf(cookie)), item->Position());
    board->Audio().Play("CageExplodeAudio");
    SetCage(CAGE_TYPE::NONE);
}

void Node::AddOvenBoosterActive() { ovenActive = true; }
void Node::RemoveOvenBoosterActive() { ovenActive = false; }

// A slide's source is searched for through open cells, straight up first,
// then the upper left and the upper right. The board remembers each cell's
// answer for one query, so an open area under holes is walked once.
Node* Node::GetSourceNode() const {
    return board->SourceNode(*this);
}

void Node::GetMovePath(std::vector<Vec3>& path) const {
    board->MovePath(*this, path);
}

}  // namespace crumb
