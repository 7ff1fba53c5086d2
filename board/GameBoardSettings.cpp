/*
 * Lays the configuration over the board's defaults in two ways: the numbers go through a filter
 * that can keep the default, while the last five fields are copied whatever they hold.
 */
#include "board/GameBoardSettings.h"

#include "model/Configure.h"
#include "model/Settings.h"

namespace crumb {

BoardSettings BoardSettingsFrom(const Configure& configure) {
    BoardSettings settings;
    // Zero and negative values both leave the field alone, so a hintDelay of 0 or -1 keeps the
    // board's own.
    auto take = [](auto& field, auto value) {
        if (value > 0) field = value;
    };
    take(settings.swapTime, configure.swapTime);
    take(settings.destroyTime, configure.destroyTime);
    take(settings.dropTime, configure.dropTime);
    take(settings.changingTime, configure.changingTime);
    take(settings.scoreItem, configure.scoreItem);
    take(settings.finishedScoreItem, configure.finishedScoreItem);
    take(settings.bonus1Star, configure.bonus1Star);
    take(settings.bonus2Star, configure.bonus2Star);
    take(settings.bonus3Star, configure.bonus3Star);
    take(settings.encouragingPopup, configure.encouragingPopup);
    take(settings.plusMoves, configure.plusMoves);
    take(settings.hintDelay, configure.hintDelay);
    // Zero or false counts as a choice from here on, so passing these through the filter would
    // lose it.
    settings.checkSwap = configure.checkSwap;
    settings.showHint = configure.showHint;
    settings.beginFiveMoves = configure.beginFiveMoves;
    settings.beginRainbow = configure.beginRainbow;
    settings.beginBombBreaker = configure.beginBombBreaker;
    return settings;
}

BoardSettings GameBoardSettings() { return BoardSettingsFrom(Configure(GameSettings())); }

}  // namespace crumb
