#pragma once

#include "app/PlayScene.h"

#include <functional>

namespace crumb {

class Game;
class GameSession;
class LevelLoader;
struct Services;

// Names every scene of the game with its builder. Each builder gets the
// services table and tells the session once it has built.
// The scene a run opens on when no level is asked for.
const char* FirstSceneName();
// The levels the game ships: files Levels/1.json, 2.json ... without a gap.
int ShippedLevels();

// `quit` is what the back key on the first screen or the bare map does.
void RegisterScenes(Game& game, GameSession& session, const Services& services, LevelLoader& loader,
                    const PlaySource& source, std::function<void()> quit = {});

}  // namespace crumb
