#include "app/Automation.h"

#include "app/BoardHash.h"
#include "app/PlayScene.h"
#include "board/Board.h"
#include "engine/Game.h"
#include "engine/Log.h"
#include "ui/Popup.h"
#include "ui/UICanvas.h"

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

}  // namespace

Automation::Automation(Game& game, const std::string& path) : game_(game), out_(path, std::ios::trunc) {
    if (!out_) Log().error("Cannot write the automation file {}", path);
    game_.AddSystem(*this, FramePhase::Late);
}

Automation::~Automation() { game_.RemoveSystem(*this); }

std::string Automation::StateLine(Game& game) {
    nlohmann::json state{{"scene", game.scenes().activeSceneName()}, {"popup", TopPopup(game.scene())}};
    if (Board* board = FindPlayBoard(game.scene())) {
        state["level"] = board->Level().level;
        state["state"] = StateName(board->state);
        state["board"] = BoardHashText(*board);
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

nlohmann::json Automation::FinalState(Game& game) {
    nlohmann::json state{{"scene", game.scenes().activeSceneName()}};
    if (Board* board = FindPlayBoard(game.scene())) {
        state["level"] = board->Level().level;
        state["board"] = BoardHashText(*board);
        state["score"] = board->score;
        state["moves"] = board->moveLeft;
        state["state"] = StateName(board->state);
    }
    return state;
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
