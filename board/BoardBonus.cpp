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

Routine Board::PreWinAutoPlay(RoutineName) {
    HideHint();
    dropTime = 1;
    SetState(GAME_STATE::OPENING_POPUP);
    co_await WaitSeconds(0.5f);
    services_.popups->Open("CompletedPopup");
    services_.audio->Play("PopupCompletedAudio");
    co_await WaitSeconds(1.0f);
    services_.popups->Close("CompletedPopup(Clone)");
    co_await WaitSeconds(0.5f);

    SetState(GAME_STATE::PRE_WIN_AUTO_PLAYING);
    co_await ConvertMovesToBreakers();
    co_await WaitSeconds(0.5f);
    co_await FireSpecialItems();

    // A rainbow's routine still holding the board gives it back first.
    co_await WaitWhileState([this] { return destroyingItems > 0 || RainbowRoutineRunning(); });
    co_await EndOfFrame{};
    co_await WaitWhileState([this] { return droppingItems > 0; });
    co_await EndOfFrame{};
    co_await WaitSeconds(0.5f);
    services_.popups->Open("EndGameParticlePopup");
    co_await WaitSeconds(0.65f);
    services_.popups->Open("EndGameBearPopup");
    services_.audio->Play("PopupEndGameBearAudio");
    co_await WaitSeconds(2.0f);
    services_.popups->Close("EndGameParticlePopup(Clone)");
    services_.popups->Close("EndGameBearPopup(Clone)");
    co_await WaitSeconds(0.5f);
    SetState(GAME_STATE::OPENING_POPUP);
    SaveLevelInfo();
    services_.audio->Play("PopupWinAudio");
    services_.popups->Open("WinPopup");
}

// One plain cookie per remaining move turns into a breaker of its colour and
// breaks. A chosen piece that an earlier breaker already took still uses up
// its move, so the counter always ends at 0.
Routine Board::ConvertMovesToBreakers(RoutineName) {
    std::vector<ItemRef> chosen;
    for (Item* piece : GetRandomItems(moveLeft)) chosen.emplace_back(piece);
    for (ItemRef ref : chosen) {
        if (Item* piece = ref.Get()) {
            piece->SetRandomNextType();
            piece->nextSound = false;
            services_.hud->FlyBonusStar(piece->Position(), 0.2f);
        }
        --moveLeft;
        services_.hud->DecreaseMoves(true);
        co_await WaitSeconds(0.2f);
        if (Item* piece = ref.Get()) piece->Destroy(false);
        co_await WaitSeconds(0.1f);
    }
}

// Fires the special pieces one at a time in random order, letting the board
// settle after each; the cascade afterwards may make new ones, which fire too.
Routine Board::FireSpecialItems(RoutineName) {
    // A cascade that ran away (see DestroyMatches) would make new ones for ever.
    for (std::vector<Item*> left = GetAllSpecialItems(); !left.empty() && dropTime < kLongestCascade;
         left = GetAllSpecialItems()) {
        while (!left.empty()) {
            Item* piece = left[static_cast<std::size_t>(random_.Range(0, static_cast<int>(left.size()) - 1))];
            if (IsRainbow(piece->type)) DestroyItemsSameColor(level_.RandomColor(random_));
            piece->Destroy(false);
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
        const BoardTarget& t = level_.targets[static_cast<std::size_t>(slot - 1)];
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
