#pragma once

#include "board/BoardSettings.h"

namespace crumb {

class Configure;

// The board's settings as the game plays them: the configuration's value
// where it gives one, the board's own default where it leaves a number at 0.
// The play scene, the play tools, the bot, the benchmarks and the tests that
// play shipped levels all come through here, so their scores are the game's.
BoardSettings BoardSettingsFrom(const Configure& configure);

// The same, read from the game's settings file (GameSettings(): "settings"
// under the asset root), for the tools and tests that run without the game's
// Configure. Set the asset root first.
BoardSettings GameBoardSettings();

}  // namespace crumb
