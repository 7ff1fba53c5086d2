/*
 * Builds the scene in which one level is played and hands what it made to a component on the
 * board's object. The order is fixed: the level is loaded first, because the camera, the level
 * screen and the board are all made from the loader's values. The board is given plain pointers to
 * the hud, popups and effects, while PlayBoard takes ownership of them and of the board, so they
 * end together. Once built, the board is found again through the UIBoard link on the same object.
 */
#include "app/PlayScene.h"

#include "board/Board.h"
#include "board/BoardLevel.h"
#include "board/GameBoardSettings.h"
#include "engine/Game.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "level/LevelLoader.h"
#include "model/Configure.h"
#include "model/Services.h"
#include "progress/GameData.h"
#include "screen/BoardCatalogue.h"
#include "ui/CameraSize.h"
#include "screen/UIBoard.h"
#include "screen/UIHelp.h"
#include "screen/UIBoosterBar.h"
#include "ui/UICanvas.h"
#include "screen/UILayouts.h"
#include "screen/UITarget.h"
#include "screen/UITop.h"

#include <utility>

namespace crumb {
namespace {

// The given text wins over the loader's own level number. A level that loads but has no rows or no
// columns counts as failed too, so the code after this can rely on both being at least 1.
bool LoadLevel(LevelLoader& loader, const PlaySource& source) {
    const bool loaded = source.levelText ? loader.LoadLevelText(source.levelName, *source.levelText)
                                         : loader.LoadLevel(false);
    if (!loaded) Log().error("Level {} does not load: {}", loader.level, loader.LastError());
    return loaded && loader.row > 0 && loader.column > 0;
}

void AddBackground(Scene& scene) {
    GameObject* background = scene.CreateObject("Background");
    auto* sprite = background->AddComponent<SpriteRenderer>();
    sprite->picture = "UI/Backgrounds/play";
    sprite->size = {9.0f, 16.0f};
    sprite->sortingLayerName = kBackgroundLayer;
    background->AddComponent<ScaleToScreenSize>();
}

// Uses the column count, so the level must be loaded first. The size of 8 is only a starting
// value: the fitted size is written after CameraSize is added and is the one left when this
// returns.
void FitCamera(Game& game, int columns) {
    GameObject* camera = game.scene().CreateObject("Main Camera");
    Camera& view = game.camera();
    view.position = {0.0f, 0.0f, -10.0f};
    view.orthographicSize = 8.0f;
    camera->AddComponent<CameraSize>();
    const ScreenSize screen = game.backend().Screen();
    view.orthographicSize = BoardView::FittedOrthographicSize(columns, screen.width, screen.height);
}

// The canvas is found or created, so the later lookup for the tutorial gets this same object. The
// fit component needs the pointer to the scaler beside it.
GameObject& AddCanvas(Scene& scene) {
    GameObject& canvas = FindOrCreateCanvas(scene);
    auto* scaler = canvas.AddComponent<UICanvasScaler>();
    auto* fit = canvas.AddComponent<CanvasScalerFit>();
    fit->canvasScaler = scaler;
    return canvas;
}

}  // namespace

// `board` must refer to the very board that `owned` holds: board_ stays a plain reference, valid
// only as long as owned_ keeps the object.
PlayBoard::PlayBoard(Game& game, Board& board, std::unique_ptr<Board> owned, std::unique_ptr<UIHud> hud,
                     std::unique_ptr<UIPopups> popups, std::unique_ptr<BoardViewEffects> effects,
                     std::unique_ptr<TouchRouter> router, std::unique_ptr<BoardTouches> touches)
    : router_(std::move(router)),
      touches_(std::move(touches)),
      back_(std::make_unique<LevelBackKey>(game)),
      hud_(std::move(hud)),
      popups_(std::move(popups)),
      effects_(std::move(effects)),
      owned_(std::move(owned)),
      board_(board) {}

// Members are destroyed in reverse order of declaration, which already puts owned_ ahead of the
// others; the explicit reset keeps that true if the fields are ever reordered.
PlayBoard::~PlayBoard() {
    // The board leaves the game's loop before what it calls goes.
    owned_.reset();
}

void BuildPlayScene(Scene& scene, LevelLoader& loader, const PlaySource& source, const Services& table) {
    Game* game = scene.game();
    if (!game) return;
    AddCanvas(scene);
    // A failed load asks for the map and returns before any board, router or PlayBoard exists, so
    // FindPlayBoard gives null for such a scene.
    if (!LoadLevel(loader, source)) {
        game->scenes().LoadScene(kMapSceneName);
        return;
    }
    FitCamera(*game, loader.column);
    AddBackground(scene);  // stretched to the fitted camera's view
    // May be null; the top bar and the board then start from default-made settings.
    const Configure* configure = Configure::instance;
    const LevelHud levelHud =
        BuildLevelHud(scene, configure ? UITopLevel::From(loader, *configure) : UITopLevel{}, UITarget::SlotsOf(loader));

    // The router joins the frame loop before the board, so a touch reaches the
    // board in the frame it arrives.
    auto router = std::make_unique<TouchRouter>(*game);
    router->Attach();
    auto hud = std::make_unique<UIHud>(*game, levelHud.top, levelHud.targets);
    auto popups = std::make_unique<UIPopups>(scene);
    auto effects = std::make_unique<BoardViewEffects>(*game);
    // These are raw pointers into the unique_ptrs above. Moving a unique_ptr does not move its
    // object, so they stay valid after PlayBoard takes ownership below.
    BoardServices services;
    services.hud = hud.get();
    services.popups = popups.get();
    services.effects = effects.get();
    services.audio = table.audio;
    services.missions = table.missions;
    // The tutorial of this level sits on the canvas, so its steps are drawn
    // over the board; the services table's tutorial stands in elsewhere.
    GameObject* tutorial = scene.CreateObject("Help", &FindOrCreateCanvas(scene));
    // Without a progress store the player counts as having opened level 1 only.
    services.help = tutorial->AddComponent<UIHelp>(
        loader.level, GameData::instance ? GameData::instance->GetOpendedLevel() : 1);
    services.results = table.results;
    services.stocks = table.stocks;
    auto board = std::make_unique<Board>(*game, FromLoader(loader), configure ? BoardSettingsFrom(*configure) : BoardSettings{},
                                         GameRandom(), services);
    // The begin boosters chosen for this level are this level's: the board
    // and the top bar have taken them, a later level must not apply (and
    // charge) them again.
    if (Configure* chosen = Configure::instance)
        chosen->beginFiveMoves = chosen->beginRainbow = chosen->beginBombBreaker = false;
    // Taken before the unique_ptr is moved away, since `board` is null after that; the touches,
    // the components and Start all go through this reference.
    Board& playing = *board;
    auto touches = std::make_unique<BoardTouches>(playing);
    // The target can be set only now because BoardTouches needs the finished board, while the
    // router had to attach before the board was made.
    router->SetWorldTarget(touches.get());

    GameObject* object = scene.CreateObject(UIBoard::kObjectName);
    object->AddComponent<PlayBoard>(*game, playing, std::move(board), std::move(hud), std::move(popups),
                                                   std::move(effects), std::move(router), std::move(touches));
    object->AddComponent<UIBoard>(&playing);
    // The board starts with its owner and its UIBoard link in place; the booster bar and the view
    // are added to a board that has already started.
    playing.Start();
    // The local `popups` was moved from and is null here, so the pointer kept in `services` is
    // used instead.
    object->AddComponent<UIBoosterBar>(&playing, services.popups);
    object->AddComponent<BoardView>(&playing);
    Log().info("Level {} started: {} x {}, {} moves", loader.level, loader.row, loader.column, loader.moves);
}

Board* FindPlayBoard(const Scene& scene) {
    const UIBoard* link = UIBoard::Find(scene);
    return link ? link->board : nullptr;
}

}  // namespace crumb
