#pragma once

#include <string>

namespace crumb {

class LevelLoader;
class ResourceCatalogue;

// The popups the board opens by name while a level plays, under
// "Prefabs/PlayScene/Popup/": the level's goal at the start
// ("TargetPopup"), the begin booster's extra moves ("Plus5MovesPopup"),
// "CompletedPopup" and the sparkles before the bonus ends
// ("EndGameParticlePopup"), the three cheers after a long cascade
// ("AmazingPopup", "ExcellentPopup", "GreatPopup") and the notice of a board
// without moves ("NoMatchesdPopup"). Each reads what it shows (the level, its
// goal) from the level loader when it is made.
void RegisterBoardPopups(ResourceCatalogue& resources);

// The sentence the target popup shows: the level file's own text, or one
// made from the targets when the file has none ("Collect 12 red cookies").
std::string GoalSentence(const LevelLoader& level);

}  // namespace crumb
