/*
 * Holds the table of boosters on sale, looks up what each package costs and contains, and carries
 * out a purchase. Prices and amounts come from the Configure passed in, while coins and stocks are
 * read from and saved through GameData, so no state is kept here. BuyBooster ties the lookups
 * together: it refuses unknown packages, then compares coins with the price, and only then saves.
 */
#include "map/BoosterShop.h"

#include "engine/Log.h"
#include "model/Configure.h"
#include "progress/GameData.h"

#include <algorithm>
#include <limits>

namespace crumb {
namespace {

// The type in each row is the key OfferOf searches by. BuyBooster refuses a type that has no row,
// even if PackagePrice knows a price for it.
constexpr BoosterOffer kOffers[kBoosterOfferCount] = {
    {BOOSTER_TYPE::BEGIN_FIVE_MOVES, "+5 Moves", "UI/Boosters/five_moves", "BeginBooster1Popup",
     "Start the level with five extra moves"},
    {BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, "Rainbow", "UI/Boosters/begin_rainbow", "BeginBooster2Popup",
     "Start with a rainbow cookie on the board"},
    {BOOSTER_TYPE::BEGIN_BOMB_BREAKER, "Bomb", "UI/Boosters/begin_bomb", "BeginBooster3Popup",
     "Start with a bomb cookie on the board"},
    {BOOSTER_TYPE::SINGLE_BREAKER, "Hammer", "UI/Boosters/single", "SingleBoosterPopup",
     "Break any one piece"},
    {BOOSTER_TYPE::ROW_BREAKER, "Row Blast", "UI/Boosters/row", "RowBoosterPopup", "Clear a whole row"},
    {BOOSTER_TYPE::COLUMN_BREAKER, "Column Blast", "UI/Boosters/column", "ColumnBoosterPopup",
     "Clear a whole column"},
    {BOOSTER_TYPE::RAINBOW_BREAKER, "Colour Bomb", "UI/Boosters/rainbow", "RainbowBoosterPopup",
     "Clear every cookie of one colour"},
    {BOOSTER_TYPE::OVEN_BREAKER, "Oven Swap", "UI/Boosters/oven", "OvenBoosterPopup",
     "Swap any two pieces freely"},
};

}  // namespace

const BoosterOffer* BoosterOffers() { return kOffers; }

// Gives a pointer into the constant table, valid for the whole run and not to be freed, or null
// for a type that is not on sale.
const BoosterOffer* OfferOf(BOOSTER_TYPE type) {
    for (const BoosterOffer& offer : kOffers)
        if (offer.type == type) return &offer;
    return nullptr;
}

// Slots run from 1 to 3, and 0 marks a booster that has none. BeginBoosterOfSlot is the inverse,
// so the two switches must change together.
int BeginSlotOf(BOOSTER_TYPE type) {
    switch (type) {
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: return 1;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: return 2;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: return 3;
    default: return 0;
    }
}

BOOSTER_TYPE BeginBoosterOfSlot(int slot) {
    switch (slot) {
    case 1: return BOOSTER_TYPE::BEGIN_FIVE_MOVES;
    case 2: return BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER;
    case 3: return BOOSTER_TYPE::BEGIN_BOMB_BREAKER;
    default: return BOOSTER_TYPE::NONE;
    }
}

// A result of 0 also stands for an unknown package or type, so it cannot be read as "free" on its
// own.
int PackagePrice(const Configure& c, BOOSTER_TYPE type, int package) {
    if (package != 1 && package != 2) return 0;
    const bool first = package == 1;
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return first ? c.singleBreakerCost1 : c.singleBreakerCost2;
    case BOOSTER_TYPE::COLUMN_BREAKER: return first ? c.columnBreakerCost1 : c.columnBreakerCost2;
    case BOOSTER_TYPE::ROW_BREAKER: return first ? c.rowBreakerCost1 : c.rowBreakerCost2;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return first ? c.rainbowBreakerCost1 : c.rainbowBreakerCost2;
    case BOOSTER_TYPE::OVEN_BREAKER: return first ? c.ovenBreakerCost1 : c.ovenBreakerCost2;
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: return first ? c.beginFiveMovesCost1 : c.beginFiveMovesCost2;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: return first ? c.beginRainbowCost1 : c.beginRainbowCost2;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: return first ? c.beginBombBreakerCost1 : c.beginBombBreakerCost2;
    case BOOSTER_TYPE::NONE: break;
    }
    return 0;
}

int PackageAmount(const Configure& c, int package) {
    if (package == 1) return c.package1Amount;
    if (package == 2) return c.package2Amount;
    return 0;
}

PurchaseResult BuyBooster(GameData& data, const Configure& configure, BOOSTER_TYPE type, int package) {
    const int amount = PackageAmount(configure, package);
    const int price = PackagePrice(configure, type, package);
    // This must come before the coin check: package 3 has amount 0 and price 0, and a price of 0
    // would pass that check with any balance from 0 up.
    if (!OfferOf(type) || amount <= 0) return PurchaseResult::NoSuchPackage;
    const int coins = data.GetPlayerCoin();
    if (coins < price) return PurchaseResult::NotEnoughCoins;
    // The package adds to what the player has; a stock near the top of the
    // counter stops there rather than wrapping.
    const long long stock = static_cast<long long>(data.GetBooster(type)) + amount;
    // With 2147483640 in stock and an amount of 10, the sum 2147483650 is cut to 2147483647; the
    // price is not reduced.
    const int kept = static_cast<int>(std::min<long long>(stock, std::numeric_limits<int>::max()));
    // The new balance and the new stock go into one call, and both are totals, not differences.
    if (!data.SaveCoinAndBooster(coins - price, type, kept)) {
        Log().error("The purchase of {} x booster {} could not be saved; nothing was paid", amount, static_cast<int>(type));
        return PurchaseResult::SaveFailed;
    }
    Log().info("Bought {} x booster {} for {} coins: stock {}, coins {}", amount, static_cast<int>(type), price, kept,
               coins - price);
    return PurchaseResult::Bought;
}

}  // namespace crumb
