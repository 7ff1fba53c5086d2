#pragma once

#include "app/PlayScene.h"

namespace crumb {

class Game;
class GameSession;
class LevelLoader;
struct Services;

// Names every scene of the game with its builder. Each builder gets the
// services table and tells the session once it has built.
void RegisterScenes(Game& game, GameSession& session, const Services& services, LevelLoader& loader,
                    const PlaySource& source);

}  // namespace crumb
