// The destruction cascade: find, mark, destroy, wait, drop, look again; then
// the end-of-turn check.
#include "board/Board.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

namespace crumb {

void Board::FindMatches() { StartRoutine(DestroyMatches()); }

// Most lists of a pass repeat pieces an earlier list already took, so the row
// runs are brought up to date rather than searched again. Pieces only start
// to break within a pass, so column runs only shrink: a piece whose column
// run was too short stays so, and one given a bomb keeps it. Once a look for
// bombs and X breakers has gone through every piece of the row runs, looking
// again finds nothing more to do, and the row runs need no keeping up.
void Board::MarkPass(const MatchTable& pass, std::size_t k, CascadeRowRuns::Pass& rows) {
    const std::span<Item* const> list = pass[k];
    if (list.size() == 3 && pass.size() > 3) {
        if (rows.settled) return;
        // Pieces taken by earlier lists of the pass are out.
        rows.settled = !SetBombBreakerOrXBreakerCombine(rowRuns_.Update(pass, rows.known));
    } else if (list.size() == 4) {
        SetColRowBreakerCombine(list);
    } else if (list.size() >= 5) {
        SetRainbowCombine(list);
    }
}

Routine Board::DestroyMatches(RoutineName) {
    ++matching;
    MatchTable table = rowRuns_.TakeSpareTable();
    GetMatches(FIND_DIRECTION::NONE, 3, table);
    for (;;) {
        // A level whose refills line up nearly every time (two or three
        // colours) would cascade for hours. The waves of a turn, in this
        // cascade and in those its breakers start, end within a few dozen in
        // play; past the bound the level ends with an error. Then no cascade
        // breaks anything more (each breaker would start another); it only
        // lets the board fill and settle.
        const bool ranAway = dropTime >= kLongestCascade;
        if (ranAway) EndRunawayCascade();
        CascadeRowRuns::Pass rowRuns;
        for (std::size_t k = 0; k < table.size() && !ranAway; ++k) {
            MarkPass(table, k, rowRuns);
            for (Item* piece : table[k]) {
                if (!piece->alive || piece->destroying) continue;  // a destroying piece is not destroyed again
                Destroy(*piece, false);
            }
        }
        co_await WaitWhileState([this] { return destroyingItems >= 1; });
        co_await EndOfFrame{};
        Drop();
        co_await WaitWhileState([this] { return droppingItems >= 1; });
        co_await EndOfFrame{};
        if (ranAway) break;
        // The runs found on the settled board are the next wave's; only a
        // collectible leaving first changes the board before it starts.
        GetMatches(FIND_DIRECTION::NONE, 3, table);
        if (table.empty()) {
            if (!CollectCollectible()) break;
            GetMatches(FIND_DIRECTION::NONE, 3, table);
        }
        ++dropTime;
    }
    rowRuns_.GiveBack(std::move(table));
    co_await EndOfTurn();
}

// The level is lost while targets are open; a level already won goes on to
// its bonus, the cascade stopped.
void Board::EndRunawayCascade() {
    if (!cascadeRanAway_)
        Log().error("Level {}: the cascade went on for {} waves without settling; the level ends here",
                    level_.level, dropTime);
    cascadeRanAway_ = true;
    if (state == GAME_STATE::WAITING_USER_SWAP && AnyTargetOpen()) Lose();
}

bool Board::AnyTargetOpen() const {
    return target1Left != 0 || target2Left != 0 || target3Left != 0 || target4Left != 0;
}

bool Board::IsLevelCompleted() const { return !AnyTargetOpen(); }

Routine Board::EndOfTurn(RoutineName) {
    co_await WaitWhileState([this] { return flyingItems > 0; });
    co_await EndOfFrame{};
    if (matching > 1) {
        --matching;
        co_return;
    }
    if (state == GAME_STATE::WAITING_USER_SWAP) {
        if (moveLeft >= 1) {
            if (AnyTargetOpen()) {
                if (MoveGingerbread()) {
                    co_await WaitSeconds(settings_.swapTime);
                    co_await WaitSeconds(0.2f);
                    FindMatches();
                }
                if (GenerateGingerbread()) {
                    co_await WaitSeconds(0.2f);
                    FindMatches();
                }
                if (services_.help->help) services_.help->Show();
                else Hint();
            } else {
                StartBonus();
            }
        } else if (moveLeft == 0) {
            if (AnyTargetOpen()) Lose();
            else StartBonus();
        }
    }
    --matching;
    if (dropTime >= settings_.encouragingPopup && state == GAME_STATE::WAITING_USER_SWAP && !showingInspiringPopup)
        ShowInspiringPopup();
    co_await WaitSeconds(0.2f);
    lockSwap = false;
}

void Board::Lose() {
    SetState(GAME_STATE::OPENING_POPUP);
    lost_ = true;
    services_.popups->Open("LosePopup");
    services_.audio->Play("UIPopupLose");
    services_.results->OnLevelFinished(Result(false));
    StartRoutine(ShowPopupAds());
}

void Board::Destroy(Item& item, bool forced) {
    if (item.IsCollectible() && !forced) return;
    if (item.destroying) return;
    item.SetDestroying(true);
    if (item.node && item.node->HasCage()) {
        item.node->CageExplode();
        return;
    }
    ++destroyingItems;
    motions_.StartScale(item, MotionTag::Destroy, 0.0f, settings_.destroyTime);
}

Routine Board::ResetDestroying(ItemRef ref, RoutineName) {
    co_await WaitSeconds(settings_.destroyTime);
    if (Item* item = ref.Get()) item->SetDestroying(false);
}

// Most cells have no waffle and most pieces are of a kind no target counts:
// those two are asked here before any call.
void Board::OnStartDestroy(Item& item) {
    if (item.node && item.node->HasWaffle()) item.node->WaffleExplode();
    if (counted_.Counts(GroupOf(item.type))) CollectItem(item);
    CheckMission(item);
    DestroyNeighborItems(item);
    FireExplosion(item);
}

void Board::OnCompleteDestroy(Item& item) {
    // The sum stops at the most an int holds rather than wrapping negative.
    const std::int64_t points = std::int64_t{dropTime} *
                                (state == GAME_STATE::PRE_WIN_AUTO_PLAYING ? settings_.finishedScoreItem : settings_.scoreItem);
    score = static_cast<int>(std::clamp<std::int64_t>(score + points, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    services_.hud->UpdateProgressBar(score);
    services_.hud->UpdateScoreAmount(score);
    Node* node = item.node;
    if (item.next != ITEM_TYPE::NONE) {
        if (item.nextSound) {
            if (IsBombBreaker(item.next) || IsXBreaker(item.next)) services_.audio->Play("BombBreakerAudio");
            else if (IsColumnBreaker(item.next) || IsRowBreaker(item.next)) services_.audio->Play("ColRowBreakerAudio");
            else if (IsRainbow(item.next)) services_.audio->Play("RainbowAudio");
        }
        if (node) node->GenerateItem(item.next);
    } else if (const int layers = ChocolateLayers(item.type); node && layers >= 2) {
        node->InstantiateItem(TypeOf(ItemGroup::CHOCOLATE, layers - 1));
    } else if (node && node->item == &item) {
        node->SetItem(nullptr);
    }
    if (!item.destroying) return;
    --destroyingItems;
    if (item.dropping) --droppingItems;
    RemoveItem(item);
}

void Board::PlainExplosion(Item& item) {
    const Vec3 at = item.Position();
    switch (GroupOf(item.type)) {
    case ItemGroup::COOKIE:
        services_.audio->Play("CookieCrushAudio");
        services_.effects->Show(CookieExplosion(item.color), at);
        break;
    case ItemGroup::GINGERBREAD:
        services_.audio->Play("GingerbreadExplodeAudio");
        services_.effects->Show(CookieExplosion(ColorOf(item.type)), at);
        break;
    case ItemGroup::MARSHMALLOW:
        services_.audio->Play("MarshmallowExplodeAudio");
        services_.effects->Show("Effects/Marshmallow Explosion", at);
        break;
    case ItemGroup::CHOCOLATE:
        services_.audio->Play("ChocolateExplodeAudio");
        services_.effects->Show("Effects/Chocolate Explosion", at);
        break;
    case ItemGroup::ROCK_CANDY:
        services_.audio->Play("RockCandyExplodeAudio");
        services_.effects->Show(CookieExplosion(item.color), at);
        break;
    case ItemGroup::COLLECTIBLE: services_.audio->Play("CollectibleExplodeAudio"); break;
    default: break;
    }
}

void Board::FireExplosion(Item& item) {
    switch (item.effect) {
    case BREAKER_EFFECT::NORMAL:
        switch (GroupOf(item.type)) {
        case ItemGroup::BOMB_BREAKER: BombBreakerExplosion(item); break;
        case ItemGroup::X_BREAKER: XBreakerExplosion(item); break;
        case ItemGroup::RAINBOW: RainbowExplosion(item); break;
        case ItemGroup::COLUMN_BREAKER: ColumnBreakerExplosion(item); break;
        case ItemGroup::ROW_BREAKER: RowBreakerExplosion(item); break;
        default: PlainExplosion(item); break;
        }
        break;
    case BREAKER_EFFECT::BIG_ROW_BREAKER: BigRowBreakerExplosion(item); break;
    case BREAKER_EFFECT::BIG_COLUMN_BREAKER: BigColumnBreakerExplosion(item); break;
    case BREAKER_EFFECT::CROSS: CrossBreakerExplosion(item); break;
    case BREAKER_EFFECT::CROSS_X_BREAKER:
        CrossBreakerExplosion(item);
        XBreakerExplosion(item);
        break;
    case BREAKER_EFFECT::BOMB_X_BREAKER:
        BombBreakerExplosion(item);
        XBreakerExplosion(item);
        break;
    case BREAKER_EFFECT::NONE: break;
    }
}

}  // namespace crumb
