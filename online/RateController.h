#pragma once

#include <functional>
#include <string>

namespace crumb {

class BoardAudio;
class GameData;
class LinkOpener;
class Preferences;
class Settings;

// The rating prompt: the map offers it on every fifth level from the tenth
// until the player has rated; rating opens the game's store page and pays
// its coins once.
class RateController {
public:
    struct Config {
        std::string storeUrl;
        int coins = 10;
    };
    // store.pageUrl and store.rateCoins.
    static Config FromSettings(const Settings& settings);

    // `data` null: the game's store at each call.
    RateController(Preferences& prefs, LinkOpener* opener, BoardAudio* audio, Config config, GameData* data = nullptr);

    // Whether the map should open the prompt for this opened level.
    bool ShouldOffer(int openedLevel) const;
    // The rate button: the store page, "Rated", and the coins the first time
    // only (a second rating from a prompt opened before pays nothing).
    void OnClickRateMe();
    // The close button: pays nothing.
    void CloseRatePopup();
    int Coins() const { return config_.coins; }

    // Closes the popup (the popup sets it); the coin labels refresh through it.
    std::function<void()> hidePopup;
    std::function<void()> UpdateCoinAmountLabel;

private:
    GameData* Data() const;

    Preferences& prefs_;
    LinkOpener* opener_;
    BoardAudio* audio_;
    Config config_;
    GameData* data_;
};

}  // namespace crumb
