#pragma once

#include "app/PlayScene.h"

namespace crumb {

class Game;
class GameSession;
class LevelLoader;
struct Services;

// Names every scene of the game with its builder. Each builder gets the
// services table and tells the session once it has built.
// The scene a run opens on when no level is asked for.
const char* FirstSceneName();

void RegisterScenes(Game& game, GameSession& session, const Services& services, LevelLoader& loader,
                    const PlaySource& source);

}  // namespace crumb
