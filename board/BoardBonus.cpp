// The end of a won level: the remaining moves become breakers, every special
// piece left fires, then the stars are counted, the level's result is
// reported, and the win popup opens.
#include "board/Board.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crumb {

Vec3 BonusStarArc(Vec3 from, Vec3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float bulge = std::sin(std::numbers::pi_v<float> * t);
    return Lerp(from, to, t) + Vec3{bulge, bulge, 0.0f};
}

// The bonus is a show the player may cut short with a tap (FastForwardBonus):
// then its pauses and popups are skipped, the remaining moves turn at once and
// the special pieces fire together. A tap while it sits in one of its pauses
// starts it again, fast, from the step it was in; at any other moment the
// steps still to come run fast.
void Board::StartBonus() {
    bonus_.step = BonusStep::Opening;
    bonus_.routine = StartRoutine(PreWinAutoPlay(BonusStep::Opening));
}

bool Board::FastForwardBonus() {
    if (bonus_.step == BonusStep::None || bonus_.step == BonusStep::Done || bonus_.fast) return false;
    bonus_.fast = true;
    if (bonus_.pause) {
        bonus_.pause = false;
        StopRoutine(bonus_.routine);
        bonus_.routine = StartRoutine(PreWinAutoPlay(bonus_.step));
    }
    return true;
}

Routine Board::PreWinAutoPlay(BonusStep from, RoutineName) {
    if (from == BonusStep::Opening) {
        HideHint();
        dropTime = 1;
        SetState(GAME_STATE::OPENING_POPUP);
        bonus_.chosen.clear();
        bonus_.turned = bonus_.broken = 0;
        if (!bonus_.fast) {
            bonus_.pause = true;
            co_await WaitSeconds(0.5f);
            services_.popups->Open("CompletedPopup");
            services_.audio->Play("PopupCompletedAudio");
            co_await WaitSeconds(1.0f);
        }
        services_.popups->Close("CompletedPopup(Clone)");
        if (!bonus_.fast) {
            co_await WaitSeconds(0.5f);
            bonus_.pause = false;
        }
        SetState(GAME_STATE::PRE_WIN_AUTO_PLAYING);
    }

    if (from <= BonusStep::Converting) {
        bonus_.step = BonusStep::Converting;
        if (bonus_.fast) {
            ConvertMovesAtOnce();
            co_await WaitWhileState([this] { return destroyingItems > 0; });
            co_await EndOfFrame{};
            Drop();
            co_await WaitWhileState([this] { return droppingItems > 0; });
            co_await EndOfFrame{};
        } else {
            co_await ConvertMovesToBreakers();
            bonus_.pause = true;
            co_await WaitSeconds(0.5f);
            bonus_.pause = false;
        }
    }

    if (from <= BonusStep::Firing) {
        bonus_.step = BonusStep::Firing;
        co_await FireSpecialItems();
    }

    bonus_.step = BonusStep::Closing;
    bonus_.pause = true;  // nothing below leaves work half done
    // A rainbow's routine still holding the board gives it back first.
    co_await WaitWhileState([this] { return destroyingItems > 0 || RainbowRoutineRunning(); });
    co_await EndOfFrame{};
    co_await WaitWhileState([this] { return droppingItems > 0; });
    co_await EndOfFrame{};
    if (!bonus_.fast) {
        co_await WaitSeconds(0.5f);
        services_.popups->Open("EndGameParticlePopup");
        co_await WaitSeconds(0.65f);
        services_.popups->Open("EndGameBearPopup");
        services_.audio->Play("PopupEndGameBearAudio");
        co_await WaitSeconds(2.0f);
    }
    services_.popups->Close("EndGameParticlePopup(Clone)");
    services_.popups->Close("EndGameBearPopup(Clone)");
    if (!bonus_.fast) co_await WaitSeconds(0.5f);
    bonus_.pause = false;
    bonus_.step = BonusStep::Done;
    SetState(GAME_STATE::OPENING_POPUP);
    SaveLevelInfo();
    services_.audio->Play("PopupWinAudio");
    services_.popups->Open("WinPopup");
}

// One plain cookie per remaining move turns into a breaker of its colour and
// breaks. A chosen piece that an earlier breaker already took still uses up
// its move, so the counter always ends at 0.
Routine Board::ConvertMovesToBreakers(RoutineName) {
    for (Item* piece : GetRandomItems(moveLeft)) bonus_.chosen.emplace_back(piece);
    for (std::size_t k = 0; k < bonus_.chosen.size(); ++k) {
        const ItemRef ref = bonus_.chosen[k];
        if (Item* piece = ref.Get()) {
            piece->SetRandomNextType();
            piece->nextSound = false;
            services_.hud->FlyBonusStar(piece->Position(), 0.2f);
        }
        --moveLeft;
        bonus_.turned = k + 1;
        services_.hud->DecreaseMoves(true);
        bonus_.pause = true;
        co_await WaitSeconds(0.2f);
        bonus_.pause = false;
        if (Item* piece = ref.Get()) piece->Destroy(false);
        bonus_.broken = k + 1;
        bonus_.pause = true;
        co_await WaitSeconds(0.1f);
        bonus_.pause = false;
    }
}

// The same at once: the pieces turned and not yet broken break, the moves
// still left turn and break in the same frame.
void Board::ConvertMovesAtOnce() {
    if (bonus_.turned == 0 && bonus_.chosen.empty())
        for (Item* piece : GetRandomItems(moveLeft)) bonus_.chosen.emplace_back(piece);
    for (std::size_t k = bonus_.broken; k < bonus_.chosen.size(); ++k) {
        Item* piece = bonus_.chosen[k].Get();
        if (k >= bonus_.turned) {
            if (piece) {
                piece->SetRandomNextType();
                piece->nextSound = false;
            }
            --moveLeft;
            services_.hud->DecreaseMoves(true);
        }
        if (piece) piece->Destroy(false);
    }
    bonus_.turned = bonus_.broken = bonus_.chosen.size();
}

// Fires the special pieces one at a time in random order, letting the board
// settle after each; the cascade afterwards may make new ones, which fire too.
// Fast forwarded, all of them fire together.
Routine Board::FireSpecialItems(RoutineName) {
    // A cascade that ran away (see DestroyMatches) would make new ones for ever.
    for (std::vector<Item*> left = GetAllSpecialItems(); !left.empty() && dropTime < kLongestCascade;
         left = GetAllSpecialItems()) {
        while (!left.empty()) {
            if (bonus_.fast) {
                for (Item* piece : left) {
                    if (IsRainbow(piece->type) && !piece->destroying) DestroyItemsSameColor(level_.RandomColor(random_));
                    piece->Destroy(false);
                }
            } else {
                Item* piece = left[static_cast<std::size_t>(random_.Range(0, static_cast<int>(left.size()) - 1))];
                if (IsRainbow(piece->type)) DestroyItemsSameColor(level_.RandomColor(random_));
                piece->Destroy(false);
            }
            co_await WaitWhileState([this] { return destroyingItems > 0; });
            co_await EndOfFrame{};
            Drop();
            co_await WaitWhileState([this] { return droppingItems > 0; });
            co_await EndOfFrame{};
            left = GetAllSpecialItems();
        }
        co_await DestroyMatches();
    }
}

std::vector<Item*> Board::GetRandomItems(int number) {
    std::vector<Item*> pool;
    for (Node& node : nodes)
        if (node.item && node.item->IsCookie()) pool.push_back(node.item);
    std::vector<Item*> drawn;
    while (static_cast<int>(drawn.size()) < number && !pool.empty()) {
        const auto k = static_cast<std::size_t>(random_.Range(0, static_cast<int>(pool.size()) - 1));
        drawn.push_back(pool[k]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return drawn;
}

std::vector<Item*> Board::GetAllSpecialItems() const {
    std::vector<Item*> specials;
    for (const Node& node : nodes)
        if (node.item && (IsRainbow(node.item->type) || IsBreaker(node.item->type))) specials.push_back(node.item);
    return specials;
}

int Board::StarsFor(int points) const {
    return points < level_.score1Star ? 0 : points < level_.score2Star ? 1 : points < level_.score3Star ? 2 : 3;
}

LevelResult Board::Result(bool won) const {
    LevelResult result;
    result.level = level_.level;
    result.won = won;
    result.score = score;
    result.star = won ? star : 0;
    result.moveLeft = moveLeft;
    result.isNewStar = won && isNewStar;
    if (result.isNewStar) {
        const int coins[] = {0, settings_.bonus1Star, settings_.bonus2Star, settings_.bonus3Star};
        result.bonusCoins = coins[std::clamp(star, 0, 3)];
    }
    for (int slot = 1; slot <= 4; ++slot) {
        const LevelTarget t = level_.Target(slot);
        result.targets[static_cast<std::size_t>(slot - 1)] = {t.type, t.color, t.amount, t.amount - TargetLeft(slot)};
    }
    return result;
}

// The stars are the board's; the coins for them are paid once, on the first
// win that earns a star (a level won before with no star pays when it is won
// with stars). Storing, posting and counting are for the result's listeners.
void Board::SaveLevelInfo() {
    star = StarsFor(score);
    const int starsBefore = services_.results->StarsBefore(level_.level);
    isNewStar = starsBefore < 1 || starsBefore > 3;
    services_.results->OnLevelFinished(Result(true));
}

}  // namespace crumb
