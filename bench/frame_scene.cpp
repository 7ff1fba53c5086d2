#include "bench/frame_scene.h"

#include "app/PlayScene.h"
#include "model/Services.h"
#include "board/Board.h"
#include "engine/GameObject.h"
#include "engine/TextAssets.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "screen/BoardCatalogue.h"
#include "screen/BoardView.h"
#include "screen/UILayouts.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

namespace crumb {
namespace {

constexpr int kSize = 9;
constexpr int kBreakerRow = 4;
constexpr int kFeedColumn = 2;  // the cookie above this cell completes the line

}  // namespace

// The shipped level 1 gives the tileset and the layer shapes; the board is
// ours. Item tile ids are the item kinds (the tileset starts at 1).
std::string BusyLevelText() {
    const auto text = LoadTextAsset("Levels/1");
    if (!text) throw std::runtime_error("Levels/1 is missing from " + AssetRoot().string());
    nlohmann::json level = nlohmann::json::parse(*text);
    level["width"] = kSize;
    level["height"] = kSize;
    auto& properties = level["properties"];
    properties["cookies"] = "1,1,1,1,1,1";
    properties["moves"] = 99;
    properties["target_1"] = "2,999,5";
    properties["target_text"] = "Collect 999 cookies";

    std::vector<int> tiles, empty(kSize * kSize, 0), items(kSize * kSize, int(ITEM_TYPE::COOKIE_RAMDOM));
    for (int i = 0; i < kSize * kSize; ++i) tiles.push_back((i / kSize + i % kSize) % 2 ? 77 : 76);
    // Row breaker and column breaker of blue, a plain green between them and
    // the rest of the row, then breakers of every other kind and colour so
    // the first blast sets off the next ones.
    const std::array<ITEM_TYPE, kSize> row{
        ITEM_TYPE::COOKIE_1_ROW_BREAKER,  ITEM_TYPE::COOKIE_1_COLUMN_BREAKER, ITEM_TYPE::COOKIE_2,
        ITEM_TYPE::COOKIE_3_BOMB_BREAKER, ITEM_TYPE::COOKIE_4_X_BREAKER,      ITEM_TYPE::COOKIE_5_BOMB_BREAKER,
        ITEM_TYPE::COOKIE_6_ROW_BREAKER,  ITEM_TYPE::COOKIE_2_COLUMN_BREAKER, ITEM_TYPE::COOKIE_3_X_BREAKER};
    for (int j = 0; j < kSize; ++j) items[kBreakerRow * kSize + j] = int(row[j]);
    items[(kBreakerRow - 1) * kSize + kFeedColumn] = int(ITEM_TYPE::COOKIE_1);
    items[1 * kSize + 1] = int(ITEM_TYPE::COOKIE_5_X_BREAKER);
    items[7 * kSize + 1] = int(ITEM_TYPE::COOKIE_6_BOMB_BREAKER);
    items[1 * kSize + 7] = int(ITEM_TYPE::COOKIE_4_ROW_BREAKER);
    items[7 * kSize + 7] = int(ITEM_TYPE::COOKIE_RAINBOW);

    for (auto& layer : level["layers"]) {
        layer["width"] = kSize;
        layer["height"] = kSize;
        const std::string name = layer["name"];
        layer["data"] = name == "tile_layer" ? tiles : name == "item_layer" ? items : empty;
    }
    return level.dump();
}

FrameScene::FrameScene(Backend& backend) : game_(std::make_unique<Game>(backend)) {
    if (!Configure::instance) Configure::Create(GameSettings());
    RegisterBoardCatalogue(game_->resources(), game_->effects());
    RegisterLevelPopups(game_->resources());
    PlaySource source;
    source.levelText = BusyLevelText();
    source.levelName = "busy 9 x 9";
    game_->scenes().Register(kPlaySceneName, [this, source](Scene& scene) { BuildPlayScene(scene, loader_, source, Services{}); });
    game_->scenes().Register(kMapSceneName, [](Scene&) {});
    loader_.level = 1;
}

FrameScene::~FrameScene() { game_->scene().DestroyAllExceptPersistent(); }

Board* FrameScene::board() const { return FindPlayBoard(game_->scene()); }

bool FrameScene::Open() {
    game_->scenes().LoadScene(kPlaySceneName);
    for (int frame = 0; frame < 60 * 30; ++frame) {
        game_->Frame();
        if (Board* b = board(); b && b->state == GAME_STATE::WAITING_USER_SWAP && b->Idle()) return true;
    }
    return false;
}

void FrameScene::SwapIntoBreakers() {
    const auto* view = game_->scene().FindObjectOfType<BoardView>();
    const Camera& camera = game_->camera();
    // A cell's object stays at the board's origin; its tile sits where the cell is.
    auto cell = [&](int i, int j) {
        return camera.WorldToScreen(view->NodeObject(i * kSize + j)->FindChild("Tile")->WorldPosition());
    };
    const Vec2 from = cell(kBreakerRow - 1, kFeedColumn);
    const Vec2 to = cell(kBreakerRow, kFeedColumn);
    const Tick now = game_->time().tick();
    game_->input().Queue(now, TouchPhase::Down, from);
    game_->input().Queue(now + 1, TouchPhase::Move, to);
    game_->input().Queue(now + 2, TouchPhase::Up, to);
}

bool FrameScene::AtRest() const {
    const Board* b = board();
    return b && b->state == GAME_STATE::WAITING_USER_SWAP && b->Idle();
}

}  // namespace crumb
