#pragma once

#include "model/Kinds.h"

#include <string>

namespace crumb {

class Configure;
class GameData;

// What the shop knows of each booster: its name and picture, the popup that
// sells it, what it does.
struct BoosterOffer {
    BOOSTER_TYPE type;
    const char* name;         // shown as the popup's title
    const char* picture;      // the booster's picture
    const char* popup;        // the purchase popup's template name ("BeginBooster1Popup")
    const char* description;  // one line on what it does
};

// The eight boosters, begin boosters first.
const BoosterOffer* BoosterOffers();
constexpr int kBoosterOfferCount = 8;
// Null for NONE or a value outside the eight.
const BoosterOffer* OfferOf(BOOSTER_TYPE type);
// The begin booster slot (1..3) of a begin booster, 0 for the others.
int BeginSlotOf(BOOSTER_TYPE type);
BOOSTER_TYPE BeginBoosterOfSlot(int slot);

// A package's price and size: package 1 or 2; any other package costs 0 and
// holds nothing.
int PackagePrice(const Configure& configure, BOOSTER_TYPE type, int package);
int PackageAmount(const Configure& configure, int package);

enum class PurchaseResult { Bought, NotEnoughCoins, SaveFailed, NoSuchPackage };

// Buys package 1 or 2 of `type`: the price leaves the coins and the package
// is added to the stock, both in one save. Nothing changes unless that save
// succeeded.
PurchaseResult BuyBooster(GameData& data, const Configure& configure, BOOSTER_TYPE type, int package);

}  // namespace crumb
