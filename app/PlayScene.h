#pragma once

#include "board/BoardServices.h"
#include "engine/Component.h"
#include "screen/BoardTouches.h"
#include "screen/BoardView.h"
#include "screen/LevelBackKey.h"
#include "ui/TouchRouter.h"
#include "screen/UIHud.h"

#include <memory>
#include <optional>
#include <string>

namespace crumb {

class Board;
class Game;
class LevelLoader;
class Scene;
struct Services;

inline constexpr const char* kPlaySceneName = "Play";
inline constexpr const char* kMapSceneName = "Map";

// Which level the play scene opens: the loader's level number, read from
// "Levels/<n>", or a level document given as text (a designer's file).
struct PlaySource {
    std::optional<std::string> levelText;
    std::string levelName;  // for messages about the text
};

// The play scene's "Board" object: owns the board of the level and what the
// board calls out to (the level screen, the popups, the effects), routes the
// touch and the back key, and mirrors the board through its BoardView.
class PlayBoard : public Component {
public:
    PlayBoard(Game& game, Board& board, std::unique_ptr<Board> owned, std::unique_ptr<UIHud> hud,
              std::unique_ptr<UIPopups> popups, std::unique_ptr<BoardViewEffects> effects,
              std::unique_ptr<TouchRouter> router, std::unique_ptr<BoardTouches> touches);
    ~PlayBoard() override;
    Board& board() { return board_; }

private:
    // Declared so that the board goes first: it calls the others.
    std::unique_ptr<TouchRouter> router_;
    std::unique_ptr<BoardTouches> touches_;
    std::unique_ptr<LevelBackKey> back_;
    std::unique_ptr<UIHud> hud_;
    std::unique_ptr<UIPopups> popups_;
    std::unique_ptr<BoardViewEffects> effects_;
    std::unique_ptr<Board> owned_;
    Board& board_;
};

// Loads the loader's level (or the given text) and builds the play scene:
// background, camera, the level screen on the canvas, the board. A level that
// does not load is logged and leaves an empty scene with a way back to the map.
// The board reaches sound, missions, the tutorial, the booster stocks and the
// listeners of its result through the table's entries; a null entry falls
// back to the board's own do-nothing service.
void BuildPlayScene(Scene& scene, LevelLoader& loader, const PlaySource& source, const Services& services);

// The board of the play scene, or null.
Board* FindPlayBoard(const Scene& scene);

}  // namespace crumb
