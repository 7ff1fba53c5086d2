/*
 * Writes the running game's state to a file, one JSON object per line, so that a test can follow
 * the game and choose its next press. OnFrame runs in the late phase of a frame, has StateLine
 * gather the state, and writes it only when it differs from the line before. The helpers above it
 * read the scene, the progress singletons and the saved preferences, and report empty values or
 * leave keys out where something is absent. Button positions go through CanvasToScreen, so they
 * come out in the pixels a press would use. FinalState is a shorter summary of the scene and the
 * board.
 */
#include "app/Automation.h"
#include "online/OnlineViews.h"

#include "ads/HouseAdCard.h"
#include "ads/HouseAdNetwork.h"
#include "app/BoardHash.h"
#include "app/PlayScene.h"
#include "board/Board.h"
#include "daily/DailyMission.h"
#include "daily/PopupDailyMissionComplete.h"
#include "engine/Game.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "map/MapScene.h"
#include "map/UILevel.h"
#include "model/Configure.h"
#include "progress/GameData.h"
#include "screen/UIHelp.h"
#include "ui/ScrollView.h"
#include "ui/TouchRouter.h"
#include "ui/AnimatedButton.h"
#include "ui/CameraSize.h"
#include "ui/Popup.h"
#include "ui/UICanvas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace crumb {
namespace {

// These strings go into the output, so whoever reads the file depends on their spelling. There is
// no default case, which lets a compiler warn about a new state; until it is added here it reads
// "?".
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
    // Does not stop at the first match: a later child is drawn over an earlier one, so the last
    // name to qualify is kept.
    for (const GameObject* child : canvas->children()) {
        // A popup on its way out is no longer what the player deals with.
        const Popup* popup = child->GetComponent<Popup>();
        if (child->activeSelf() && popup && !popup->closing() && child->name().ends_with("(Clone)"))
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
            // -1 marks a place that cannot hold an item, 0 one that could but is empty, and other
            // numbers are the item's type. A row of -1, 0, 5 is a hole, a gap and an item of type
            // 5.
            if (!node || !node->CanStoreItem()) row.push_back(-1);
            else row.push_back(node->item ? static_cast<int>(node->item->type) : 0);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The screen pixel of a canvas point, as the canvas is fitted now.
Vec2 CanvasToScreen(Game& game, Vec3 canvasPoint) {
    const ScreenSize screen = game.backend().Screen();
    const UICanvasScaler* scaler = game.scene().FindObjectOfType<UICanvasScaler>();
    // Clamped so that the blend below stays between the two fits; 0 follows the width alone, 1 the
    // height alone. Without a scaler the two count equally.
    const float match = std::clamp(scaler ? scaler->matchWidthOrHeight : 0.5f, 0.0f, 1.0f);
    // At least 1, because the logarithm of a zero size would spoil each coordinate worked out from
    // it.
    const float width = static_cast<float>(std::max(screen.width, 1));
    const float height = static_cast<float>(std::max(screen.height, 1));
    const float logWidth = std::log2(width / kCanvasReference.x);
    const float logHeight = std::log2(height / kCanvasReference.y);
    // Blending the logarithms gives a weighted geometric mean. A screen 2 times the reference
    // width and 8 times its height has logs 1 and 3; with a match of 0.5 they blend to 2, a scale
    // of 4.
    const float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    // Canvas points count from the centre with y upwards, pixels from the top left with y
    // downwards. On a 1000 by 2000 screen at scale 2, the point (100, 50) lands on pixel (700,
    // 900).
    return {width / 2.0f + canvasPoint.x * scale, height / 2.0f - canvasPoint.y * scale};
}

// Climbs from the object and puts each parent's name in front, stopping below the canvas, whose
// own name is left out. Buttons that share a name can be told apart this way.
std::string PathUnder(const GameObject& object, const GameObject& canvas) {
    std::string path = object.name();
    for (const GameObject* up = object.parent(); up && up != &canvas; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

// Each shown button on the screen: its name and its path under the canvas,
// its centre and size in screen pixels, and whether a press at its centre
// reaches it (nothing lies over it).
void ListButtons(Game& game, const GameObject& canvas, const GameObject& object, nlohmann::json& out) {
    // An inactive object hides its whole branch, so its children are not visited either.
    if (!object.activeSelf()) return;
    const AnimatedButton* button = object.GetComponent<AnimatedButton>();
    const Image* image = object.GetComponent<Image>();
    // A button whose image is almost transparent is left out as unseen; one without an image is
    // still listed, with a size of 0. Failing this test skips only the object itself, and its
    // children are still searched.
    if (button && button->interactable && button->isActiveAndEnabled() && (!image || image->color.a > 0.05f)) {
        const ScreenSize screen = game.backend().Screen();
        const Vec3 world = object.WorldPosition();
        const Vec2 at = CanvasToScreen(game, world);
        const Vec2 corner = CanvasToScreen(game, {world.x + 1.0f, world.y, 0.0f});
        // The distance in pixels between two points one canvas unit apart, which is the canvas
        // scale.
        const float scale = corner.x - at.x;
        const Vec3 lossy = object.LossyScale();
        // A mirrored object has a negative scale, hence the abs. An image 200 wide with a scale of
        // -0.5 on a canvas at scale 2 comes out 200 pixels wide.
        const float w = image ? std::abs(image->size.x * lossy.x) * scale : 0.0f;
        const float h = image ? std::abs(image->size.y * lossy.y) * scale : 0.0f;
        // Judged by the centre alone, because that is the point a test presses; a button half off
        // the screen still counts while its centre is on it.
        const bool onScreen = at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(screen.width) &&
                              at.y <= static_cast<float>(screen.height);
        if (onScreen) {
            // The hit test is given the canvas position, not the pixel. A covered button is still
            // listed, with "reachable" false, so that a test can tell covered from absent.
            const CanvasHit hit = HitCanvas(canvas, {world.x, world.y});
            out.push_back({{"name", object.name()},
                           {"path", PathUnder(object, canvas)},
                           {"at", {std::lround(at.x), std::lround(at.y)}},
                           {"w", std::lround(w)},
                           {"h", std::lround(h)},
                           {"reachable", hit.button == button}});
        }
    }
    for (const GameObject* child : object.children()) ListButtons(game, canvas, *child, out);
}

// A missing object, an object without a Text and an empty text all give "", so a reader cannot
// tell them apart.
std::string TextAt(const Scene& scene, const char* path) {
    const GameObject* object = scene.Find(path);
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
}

// The map as shown: its counters and each level button's status and gold stars.
nlohmann::json MapState(const Scene& scene, const MapScene& map) {
    nlohmann::json levels = nlohmann::json::array();
    // If the container is gone the list stays empty, and the counters below are still reported.
    if (const GameObject* container = map.levels.Get()) {
        for (const GameObject* child : container->children()) {
            const UILevel* level = child->GetComponent<UILevel>();
            if (!level) continue;
            // A star counts when it is active and carries the level's gold picture. A level with
            // three stars showing, two of them gold, is written as its status followed by 2.
            int gold = 0;
            for (const Handle<Image>* star : {&level->star1, &level->star2, &level->star3})
                if (const Image* image = star->Get();
                    image && image->gameObject().activeSelf() && image->picture == level->starGoldSprite)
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

// The player's progress as stored, and the begin boosters chosen for the next start.
nlohmann::json Progress() {
    // Either singleton may be null; the values then read 0 or false, so the keys are there
    // whatever the scene.
    const GameData* data = GameData::instance;
    const Configure* configure = Configure::instance;
    nlohmann::json stocks = nlohmann::json::array();
    // Types start at 1 and the array at 0, so the stock of type 3 is at index 2.
    for (int type = 1; type <= 8; ++type) stocks.push_back(data ? data->GetBooster(static_cast<BOOSTER_TYPE>(type)) : 0);
    return {{"coins", data ? data->GetPlayerCoin() : 0},
            {"opened", data ? data->GetOpendedLevel() : 0},
            {"stocks", std::move(stocks)},
            {"lives", configure ? configure->life : 0},
            {"selected",
             {configure && configure->beginFiveMoves, configure && configure->beginRainbow,
              configure && configure->beginBombBreaker}}};
}

// The buttons a player can press now, with the screen pixel of each centre,
// so a test can press one as a player would.
nlohmann::json Buttons(Game& game) {
    nlohmann::json buttons = nlohmann::json::array();
    // Without a canvas the list is empty. The walk starts at the canvas's children, which keeps
    // the canvas itself out of the list and out of the paths.
    if (const GameObject* canvas = game.scene().Find(kCanvasName))
        for (const GameObject* child : canvas->children()) ListButtons(game, *canvas, *child, buttons);
    return buttons;
}

nlohmann::json Geometry(Game& game, Board& board) {
    // Only the first cell and the step to its right-hand neighbour are given. With cell0 at x 100
    // and the neighbour at 180 the step is 80, so on an evenly spaced board column 3 is at 340.
    const Vec2 first = game.camera().WorldToScreen(board.NodeLocalPosition(0, 0));
    const Vec2 next = game.camera().WorldToScreen(board.NodeLocalPosition(0, 1));
    const ScreenSize screen = game.backend().Screen();
    return {{"screen", {screen.width, screen.height}}, {"cell0", {first.x, first.y}}, {"cellStep", next.x - first.x}};
}

// The house ads: the full-screen ad showing ("interstitial", "video" or ""),
// whether it has run to its end, where its close button is on the screen
// while it can be pressed, and whether the banner shows.
void AddAdState(Game& game, nlohmann::json& state) {
    const GameObject* object = game.scene().Find(HouseAdNetwork::kObjectName);
    const HouseAdNetwork* network = object ? object->GetComponent<HouseAdNetwork>() : nullptr;
    // Without the house network none of the ad keys are written, which differs from an empty "ad":
    // there the network exists but shows nothing.
    if (!network) return;
    const HouseAdNetwork::Showing showing = network->showing();
    state["ad"] = showing == HouseAdNetwork::Showing::Interstitial    ? "interstitial"
                  : showing == HouseAdNetwork::Showing::RewardedVideo ? "video"
                                                                      : "";
    state["banner"] = network->bannerShown();
    state["adFinished"] = network->countdownDone();
    const GameObject* card = game.scene().Find(HouseAdCard::kObjectName);
    const GameObject* close = card ? card->FindChild(HouseAdCard::kCloseName) : nullptr;
    // "adClose" is present only while the button is active in the scene, so a test can wait for
    // the key to appear before it presses.
    if (!close || !close->activeInHierarchy()) return;
    const Vec2 at = CanvasToScreen(game, close->WorldPosition());
    state["adClose"] = {at.x, at.y};
}

// The daily features as saved and shown: each mission slot as [id, progress,
// claimed] from the saved missions, the mission toast's text while it shows,
// and which of the map's daily buttons carry their badge.
nlohmann::json DailyState(const Scene& scene) {
    nlohmann::json missions = nlohmann::json::array();
    // The last argument turns exceptions off: text that does not parse gives a discarded value,
    // which is no object, and the missions stay empty instead of ending the run.
    const nlohmann::json saved =
        nlohmann::json::parse(GamePreferences().GetString(DailyMission::SAVE_KEY), nullptr, false);
    // contains comes before the lookup because operator[] on a const object requires the key to
    // exist.
    if (saved.is_object() && saved.contains("datas") && saved["datas"].is_array())
        for (const nlohmann::json& slot : saved["datas"])
            missions.push_back({slot.value("id", 0), slot.value("progress", 0), slot.value("is_reward", false)});
    std::string toast;
    // Each step may find nothing, and the toast then stays "". The panel's own active flag decides
    // whether the toast counts as showing.
    if (const GameObject* root = scene.Find(kCanvasName))
        if (const GameObject* popup = root->FindChild(PopupDailyMissionComplete::kObjectName))
            if (const GameObject* panel = popup->FindChild("Panel"); panel && panel->activeSelf())
                if (const GameObject* text = panel->FindChild("Description"))
                    if (const Text* label = text->GetComponent<Text>()) toast = label->text;
    nlohmann::json badges = nlohmann::json::object();
    if (const GameObject* column = scene.Find("Canvas/DailyButtons"))
        for (const GameObject* button : column->children()) {
            const GameObject* badge = button->FindChild("Badge");
            // A button without a badge object is reported as false, the same as one whose badge is
            // hidden.
            badges[button->name()] = badge && badge->activeSelf();
        }
    return {{"missions", std::move(missions)}, {"missionToast", toast}, {"badges", std::move(badges)}};
}

}  // namespace

// Opening with trunc empties an earlier file at the same path. A file that cannot be opened is
// logged, and OnFrame then returns at once, so the game plays on without the output.
Automation::Automation(Game& game, const std::string& path) : game_(game), out_(path, std::ios::trunc) {
    if (!out_) Log().error("Cannot write the automation file {}", path);
    game_.AddSystem(*this, FramePhase::Late);
}

// The game was given a reference to this object and must drop it before the object is gone. For
// the same reason the game has to outlive the automation.
Automation::~Automation() { game_.RemoveSystem(*this); }

// Objects in this JSON type keep their keys sorted, so an equal state always gives the same text,
// which is what OnFrame's comparison relies on. Anything added here that changes from frame to
// frame adds a line per frame.
std::string Automation::StateLine(Game& game) {
    nlohmann::json state{{"scene", game.scenes().activeSceneName()},
                         {"popup", TopPopup(game.scene())},
                         {"screen", {game.backend().Screen().width, game.backend().Screen().height}},
                         {"buttons", Buttons(game)}};
    AddAdState(game, state);
    state["progress"] = Progress();
    state["toast"] = TextAt(game.scene(), "Canvas/Toast/Text");
    state["daily"] = DailyState(game.scene());
    // Present only while a map scene is found; like the play keys further down, its absence tells
    // a reader which screen is up.
    if (const MapScene* map = MapScene::Find(game.scene())) state["map"] = MapState(game.scene(), *map);
    state["online"] = OnlineState(game.scene());
    // The tutorial while it runs: its step and the step object on screen.
    if (const UIHelp* help = UIHelp::instance; help && help->help) {
        const GameObject* shown = help->current.Get();
        state["tutorial"] = {{"step", help->step},
                             {"shown", shown && shown->activeInHierarchy() ? shown->name() : std::string()}};
    }
    // The keys for the level in play are added together or not at all, so finding one of them is
    // enough to know that the others are there.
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

// Uses the same key names as StateLine for what it shares with it; without a board only the scene
// is left.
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
    // A game at rest writes nothing, so the gap between two ticks in the file is how long the
    // state stayed the same.
    if (line == last_) return;
    // Kept without the tick. Below, substr(1) drops the opening brace so the tick can go first:
    // {"a":1} at tick 5 becomes {"tick":5,"a":1}. The comma is right because the state always has
    // at least its scene key.
    last_ = std::move(line);
    // The tick goes in front so that equal states at other ticks compare equal.
    out_ << "{\"tick\":" << tick << "," << last_.substr(1) << "\n";
    // Flushed line by line so that a program reading along sees the state while the game is still
    // in it, rather than when the buffer fills.
    out_.flush();
}

}  // namespace crumb
