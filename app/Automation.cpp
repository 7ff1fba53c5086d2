#include "app/Automation.h"

#include "app/PlayScene.h"
#include "board/Board.h"
#include "engine/Game.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "map/MapScene.h"
#include "map/UILevel.h"
#include "model/Configure.h"
#include "progress/GameData.h"
#include "ui/AnimatedButton.h"
#include "ui/CameraSize.h"
#include "ui/Popup.h"
#include "ui/ScrollView.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace crumb {
namespace {

const char* StateName(GAME_STATE state) {
    switch (state) {
    case GAME_STATE::PREPARING_LEVEL: return "PREPARING_LEVEL";
    case GAME_STATE::WAITING_USER_SWAP: return "WAITING_USER_SWAP";
    case GAME_STATE::PRE_WIN_AUTO_PLAYING: return "PRE_WIN_AUTO_PLAYING";
    case GAME_STATE::OPENING_POPUP: return "OPENING_POPUP";
    case GAME_STATE::NO_MATCHES_REGENERATING: return "NO_MATCHES_REGENERATING";
    case GAME_STATE::DESTROYING_ITEMS: return "DESTROYING_ITEMS";
    }
    return "?";
}

// The popup drawn on top: the last open "(Clone)" popup under the canvas.
std::string TopPopup(const Scene& scene) {
    std::string name;
    const GameObject* canvas = scene.Find(kCanvasName);
    if (!canvas) return name;
    for (const GameObject* child : canvas->children()) {
        if (child->activeSelf() && child->GetComponent<Popup>() && child->name().ends_with("(Clone)"))
            name = child->name();
    }
    return name;
}

nlohmann::json Cells(Board& board) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < board.Rows(); ++i) {
        nlohmann::json row = nlohmann::json::array();
        for (int j = 0; j < board.Columns(); ++j) {
            const Node* node = board.GetNode(i, j);
            if (!node || !node->CanStoreItem()) row.push_back(-1);
            else row.push_back(node->item ? static_cast<int>(node->item->type) : 0);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

nlohmann::json Geometry(Game& game, Board& board) {
    const Vec2 first = game.camera().WorldToScreen(board.NodeLocalPosition(0, 0));
    const Vec2 next = game.camera().WorldToScreen(board.NodeLocalPosition(0, 1));
    const ScreenSize screen = game.backend().Screen();
    return {{"screen", {screen.width, screen.height}}, {"cell0", {first.x, first.y}}, {"cellStep", next.x - first.x}};
}

// Canvas units to screen pixels for the canvas fitted as the scene says.
struct CanvasToScreen {
    ScreenSize screen;
    float scale = 1.0f;
    CanvasToScreen(Game& game) : screen(game.backend().Screen()) {
        const UICanvasScaler* scaler = game.scene().FindObjectOfType<UICanvasScaler>();
        const float match = scaler ? scaler->matchWidthOrHeight : 0.5f;
        const float w = static_cast<float>(std::max(screen.width, 1));
        const float h = static_cast<float>(std::max(screen.height, 1));
        const float lw = std::log2(w / kCanvasReference.x);
        const float lh = std::log2(h / kCanvasReference.y);
        scale = std::exp2(lw + (lh - lw) * match);
    }
    Vec2 operator()(Vec3 canvas) const {
        return {static_cast<float>(screen.width) / 2.0f + canvas.x * scale,
                static_cast<float>(screen.height) / 2.0f - canvas.y * scale};
    }
};

std::string PathUnder(const GameObject& object, const GameObject& canvas) {
    std::string path = object.name();
    for (const GameObject* up = object.parent(); up && up != &canvas; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

// Every button shown on the screen, with its centre and size in screen
// pixels, and whether a press at its centre reaches it (nothing lies over it).
void CollectButtons(const GameObject& object, const GameObject& canvas, const CanvasToScreen& toScreen,
                    nlohmann::json& out) {
    if (!object.activeSelf()) return;
    const auto* button = object.GetComponent<AnimatedButton>();
    const auto* image = object.GetComponent<Image>();
    if (button && image && button->isActiveAndEnabled() && image->color.a > 0.05f) {
        const Vec2 centre = toScreen(object.WorldPosition());
        const Vec3 scale = object.LossyScale();
        const float w = std::abs(image->size.x * scale.x) * toScreen.scale;
        const float h = std::abs(image->size.y * scale.y) * toScreen.scale;
        const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x <= static_cast<float>(toScreen.screen.width) &&
                              centre.y <= static_cast<float>(toScreen.screen.height);
        if (onScreen && w > 1.0f && h > 1.0f) {
            const Vec3 world = object.WorldPosition();
            const CanvasHit hit = HitCanvas(canvas, {world.x, world.y});
            out.push_back({{"name", PathUnder(object, canvas)},
                           {"x", std::lround(centre.x)},
                           {"y", std::lround(centre.y)},
                           {"w", std::lround(w)},
                           {"h", std::lround(h)},
                           {"reachable", hit.button == button && button->interactable}});
        }
    }
    for (const GameObject* child : object.children()) CollectButtons(*child, canvas, toScreen, out);
}

nlohmann::json Buttons(Game& game) {
    nlohmann::json buttons = nlohmann::json::array();
    const GameObject* canvas = game.scene().Find(kCanvasName);
    if (!canvas || !canvas->activeInHierarchy()) return buttons;
    const CanvasToScreen toScreen(game);
    for (const GameObject* child : canvas->children()) CollectButtons(*child, *canvas, toScreen, buttons);
    return buttons;
}

std::string TextAt(const Scene& scene, const char* path) {
    const GameObject* object = scene.Find(path);
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
}

// The map as shown: its counters and each level button's status and gold stars.
nlohmann::json MapState(const Scene& scene, const MapScene& map) {
    nlohmann::json levels = nlohmann::json::array();
    if (const GameObject* container = map.levels.Get()) {
        for (const GameObject* child : container->children()) {
            const UILevel* level = child->GetComponent<UILevel>();
            if (!level) continue;
            int gold = 0;
            for (const Handle<Image>* star : {&level->star1, &level->star2, &level->star3})
                if (const Image* image = star->Get(); image && image->gameObject().activeSelf() &&
                                                     image->picture == level->starGoldSprite)
                    ++gold;
            levels.push_back({static_cast<int>(level->status), gold});
        }
    }
    const ScrollView* scroll = map.scroll.Get();
    return {{"coins", map.coinText ? map.coinText->text : ""},
            {"stars", map.starText ? map.starText->text : ""},
            {"lives", TextAt(scene, "Canvas/TopBar/LifeBar/LifeButton/Heart/Lives")},
            {"timer", TextAt(scene, "Canvas/TopBar/LifeBar/LifeButton/Timer")},
            {"scrolling", scroll && scroll->Moving()},
            {"levels", std::move(levels)}};
}

nlohmann::json Progress() {
    const GameData* data = GameData::instance;
    const Configure* configure = Configure::instance;
    nlohmann::json stocks = nlohmann::json::array();
    for (int type = 1; type <= 8; ++type) stocks.push_back(data ? data->GetBooster(static_cast<BOOSTER_TYPE>(type)) : 0);
    return {{"coins", data ? data->GetPlayerCoin() : 0},
            {"opened", data ? data->GetOpendedLevel() : 0},
            {"stocks", std::move(stocks)},
            {"lives", configure ? configure->life : 0},
            {"selected",
             {configure && configure->beginFiveMoves, configure && configure->beginRainbow,
              configure && configure->beginBombBreaker}}};
}

}  // namespace

Automation::Automation(Game& game, const std::string& path) : game_(game), out_(path, std::ios::trunc) {
    if (!out_) Log().error("Cannot write the automation file {}", path);
    game_.AddSystem(*this, FramePhase::Late);
}

Automation::~Automation() { game_.RemoveSystem(*this); }

std::string Automation::StateLine(Game& game) {
    nlohmann::json state{{"scene", game.scenes().activeSceneName()}, {"popup", TopPopup(game.scene())}};
    const ScreenSize screen = game.backend().Screen();
    state["screenSize"] = {screen.width, screen.height};
    state["buttons"] = Buttons(game);
    state["progress"] = Progress();
    state["toast"] = TextAt(game.scene(), "Canvas/Toast/Text");
    if (const MapScene* map = MapScene::Find(game.scene())) state["map"] = MapState(game.scene(), *map);
    if (Board* board = FindPlayBoard(game.scene())) {
        state["level"] = board->Level().level;
        state["state"] = StateName(board->state);
        state["moves"] = board->moveLeft;
        state["score"] = board->score;
        state["stars"] = board->star;
        state["locked"] = board->lockSwap;
        state["targets"] = {board->target1Left, board->target2Left, board->target3Left, board->target4Left};
        state["cells"] = Cells(*board);
        state["geometry"] = Geometry(game, *board);
    }
    return state.dump();
}

void Automation::OnFrame(Tick tick) {
    if (!out_) return;
    std::string line = StateLine(game_);
    if (line == last_) return;
    last_ = std::move(line);
    // The tick goes in front so that equal states at other ticks compare equal.
    out_ << "{\"tick\":" << tick << "," << last_.substr(1) << "\n";
    out_.flush();
}

}  // namespace crumb
