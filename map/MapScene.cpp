/*
 * Builds the map screen and runs it: scrolling, coin and star counters, popups and the way into a
 * level. BuildMapScene creates the MapScene component first, then the scroll view and bars, which
 * store their handles in it and call back into it when pressed. MapScene::Start relies on those
 * handles: it sets the scroll position, opens a requested level and pays the login bonus. A level
 * press ends in OpenLevel, which loads the level through the shared LevelLoader before its popup
 * appears. Levels, coins and stars are read from Configure::instance and GameData::instance, and
 * fallbacks apply where these are null.
 */
#include "map/MapScene.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"
#include "level/LevelLoader.h"
#include "map/MapWidgets.h"
#include "daily/DailyMission.h"
#include "daily/DailyPopups.h"
#include "daily/PopupDailyMissionComplete.h"
#include "daily/DailySettings.h"
#include "map/ShopManager.h"
#include "map/UILevel.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "model/Services.h"
#include "model/UIServices.h"
#include "ui/BannerSlot.h"
#include "progress/AudioManager.h"
#include "progress/GameData.h"
#include "progress/Life.h"
#include "progress/PreferenceKeys.h"
#include "ui/AnimatedButton.h"
#include "ui/PopupOpener.h"
#include "ui/ScrollView.h"
#include "ui/TopPopup.h"
#include "ui/TouchRouter.h"
#include "ui/Transition.h"
#include "ui/UICanvas.h"

#include <algorithm>

namespace crumb {
namespace {

constexpr float kButtonSize = 112.0f;
constexpr float kStarSize = 40.0f;
// The marker is 120 high, so with its centre 118 above the button's centre its lower edge is at
// 58, just clear of the button's own half height of 56.
constexpr float kPersonLift = 118.0f;
constexpr float kPersonBob = 16.0f;
// The bars cover this much of the screen's top and bottom, so the current
// level counts as shown only inside them.
constexpr float kTopBarCover = 200.0f;
constexpr float kBottomBarCover = 340.0f;
// The ad banner's strip at the foot of the map.
constexpr float kBannerHeight = 112.0f;

// Without saved data the player counts as being on level 1.
int OpenedLevel() { return GameData::instance ? GameData::instance->GetOpendedLevel() : 1; }

}  // namespace

// The layout is fixed here for the life of the map, with 100 levels when there is no Configure.
// The router is owned from here on, so touches are routed for as long as the map exists.
MapScene::MapScene(MapSetup setup, std::unique_ptr<TouchRouter> router)
    : setup_(std::move(setup)),
      layout_(Configure::instance ? Configure::instance->maxLevel : 100),
      router_(std::move(router)) {}

MapScene::~MapScene() = default;

// Gives null both when the scene has no map object and when that object has no MapScene, so popups
// used outside the map can ask without a check of their own.
MapScene* MapScene::Find(const Scene& scene) {
    GameObject* object = scene.Find(kObjectName);
    return object ? object->GetComponent<MapScene>() : nullptr;
}

int MapScene::MaxLevel() const { return Configure::instance ? Configure::instance->maxLevel : layout_.levels(); }

void MapScene::Start() {
    if (Game* game = scene().game()) canvasHeight = 2.0f * VisibleCanvasHalfHeight(*game);
    UpdateCoinAmountLabel();
    // A level the last screen asked for (the next one after a win, a replay)
    // opens by itself.
    const bool rating = setup_.ratePrompt && setup_.ratePrompt(scene(), OpenedLevel());
    // autoPopup is read and cleared only when no rating prompt came up. With a prompt open the
    // request stays in Configure, so the two do not open over each other.
    if (Configure* configure = Configure::instance; configure && !rating) {
        const int asked = std::exchange(configure->autoPopup, 0);
        if (asked >= 1 && asked <= MaxLevel()) StartRoutine(OpenAutoPopup(asked));
    }
    UpdateStarLabel();
    PlaceInitialScroll();
    // The callback is attached after the initial scroll has been placed, so the first state of the
    // found-target button comes from the direct call below, and later ones from scrolling.
    if (ScrollView* view = scroll.Get()) {
        const Handle<MapScene> self = this;
        view->moved = [self] {
            if (MapScene* map = self.Get()) map->ShowFoundTarget();
        };
    }
    ShowFoundTarget();
    PayLoginBonus();
    CheckDailyMissions();
    StartRoutine(RemoveLeftoverCover());
}

// A new mission day may have begun while the game was away or in a level;
// toasts of missions done in a level that was left before they had shown
// show here.
void MapScene::CheckDailyMissions() {
    DailyMission* missions = setup_.services ? setup_.services->dailyMissions : nullptr;
    if (!missions) return;
    if (missions->CheckRefresh()) Log().info("MapScene: a new mission day, new missions drawn");
    // The toast is asked for only if a finished mission is still waiting to be shown.
    if (missions->Toasts().NextWaiting()) ShowMissionToast(scene(), *missions);
}

Routine MapScene::OpenAutoPopup(int level, RoutineName) {
    co_await WaitSeconds(kAutoPopupDelay);
    // The player may have pressed a level during the delay; that popup stays and the automatic one
    // is dropped.
    if (scene().Find("LevelPopup(Clone)")) co_return;
    OpenLevel(level);
}

// The fade that brought the player here clears itself; a cover left standing
// on purpose (a fade that did not load a scene) never does, so one that has
// not begun to clear after two frames is taken away.
Routine MapScene::RemoveLeftoverCover(RoutineName) {
    co_await NextFrame{};
    co_await NextFrame{};
    GameObject* canvas = scene().Find(Transition::kCanvasName);
    GameObject* overlay = canvas ? canvas->FindChild(Transition::kOverlayName) : nullptr;
    const Image* cover = overlay ? overlay->GetComponent<Image>() : nullptr;
    // A cover with alpha below 1 is already fading and is left to finish. A canvas whose overlay
    // or image is missing has nothing that could fade, so it is removed as well.
    if (canvas && (!cover || cover->color.a >= 1.0f)) {
        Log().info("MapScene: the cover left by the last screen is taken away");
        crumb::Destroy(canvas);
        // The handle is static and shared by all transitions, so it is emptied together with the
        // canvas it pointed to.
        Transition::m_canvas.Reset();
    }
}

// Needs the level buttons to have their status already, which AddLevelButtons takes care of during
// the build. With no level chosen and no current button the target is y = 0, the foot of the map.
void MapScene::PlaceInitialScroll() {
    ScrollView* view = scroll.Get();
    if (!view) return;
    // A level chosen earlier in this run is centred (the player comes back to
    // where they were); a new run centres the current level. The layout
    // places any number, however large, on the map.
    const int chosen = setup_.loader ? setup_.loader->level : 0;
    const float y = chosen >= 1 ? layout_.LevelPosition(chosen).y : TargetPosition().y;
    view->SetContentY(view->CentringY(y));
}

void MapScene::PayLoginBonus() {
    GameData* data = GameData::instance;
    Configure* configure = Configure::instance;
    // The bonus depends on a Facebook ID in the saved data, so it is paid on the first map visit
    // after a login, and not by the login itself.
    if (!data || !configure || data->getFacebookID().empty()) return;
    Preferences& store = GamePreferences();
    if (store.HasKey(pref::first_time_fb_login)) return;
    // The coins are saved before the flag is set. The other way round, a failed save would mark
    // the bonus as paid and the player would never get it.
    if (!data->SavePlayerCoin(data->GetPlayerCoin() + configure->FBLoginCoin)) {
        Log().error("MapScene: the login bonus could not be saved; it is paid on a later visit");
        return;
    }
    store.SetInt(pref::first_time_fb_login, 1);
    store.Save();
    if (AudioManager* audio = AudioManager::instance.Get()) audio->CoinAddAudio();
    UpdateCoinAmountLabel();
    ShowToast(scene(), "Welcome! +" + std::to_string(configure->FBLoginCoin) + " coins for logging in");
}

void MapScene::UpdateCoinAmountLabel() {
    // Can be called at any moment: without the label it does nothing, and without saved data it
    // shows 0.
    if (Text* label = coinText.Get()) label->text = std::to_string(GameData::instance ? GameData::instance->GetPlayerCoin() : 0);
}

void MapScene::UpdateStarLabel() {
    const GameData* data = GameData::instance;
    const int opened = OpenedLevel();
    int sum = 0;
    // Adds the stars of levels 1 up to the opened one, and the total counts three for each of
    // them: with level 12 opened the label ends in "/36". Without saved data it reads "0/3".
    for (int level = 1; data && level <= opened; ++level) sum += data->GetLevelStar(level);
    if (Text* label = starText.Get()) label->text = std::to_string(sum) + "/" + std::to_string(opened * 3);
}

Vec3 MapScene::TargetPosition() const {
    const GameObject* container = levels.Get();
    if (!container) return {};
    // The start flag is a child too, but it has no UILevel and is passed over. The positions count
    // as content coordinates because the container itself is not moved. A zero vector means that
    // no level is current, and callers depend on that.
    for (const GameObject* child : container->children()) {
        const UILevel* button = child->GetComponent<UILevel>();
        if (button && button->status == MAP_LEVEL_STATUS::CURRENT) return child->transform().localPosition;
    }
    return {};
}

void MapScene::ScrollContent(float y) {
    // Glides to the place over kScrollSeconds, unlike PlaceInitialScroll, which jumps there.
    if (ScrollView* view = scroll.Get()) view->CentreOn(y, kScrollSeconds);
}

void MapScene::ButtonClickAudio() { MapClickSound(); }

void MapScene::CoinButtonClick() {
    ButtonClickAudio();
    // Opened popups carry "(Clone)" in their name; the lookup keeps a second press from stacking
    // another shop on the first.
    if (scene().Find("ShopPopupMap(Clone)")) return;
    if (PopupOpener* opener = shopPopup.Get()) opener->OpenPopup();
}

void MapScene::LifeButtonClick() {
    ButtonClickAudio();
    // An open shop blocks the lives popup too. The reverse is allowed: CoinButtonClick does not
    // look for the lives popup, so the shop can open from inside it when coins run short.
    if (scene().Find("LifePopup(Clone)") || scene().Find("ShopPopupMap(Clone)")) return;
    if (PopupOpener* opener = lifePopup.Get()) opener->OpenPopup();
}

void MapScene::SettingsButtonClick() {
    ButtonClickAudio();
    if (scene().Find("SettingPopup(Clone)")) return;
    if (PopupOpener* opener = settingsPopup.Get()) opener->OpenPopup();
}

namespace {

DailyPopupHooks DailyHooks(Scene& scene, const Services* services) {
    DailyPopupHooks hooks;
    Scene* where = &scene;
    // When a daily popup changes the coins, this refreshes the coin labels in the scene. The hook
    // keeps a bare scene pointer and must not outlive the scene.
    hooks.coinsChanged = [where] { ShopManager::RefreshLabels(*where); };
    hooks.ads = services ? services->ads : nullptr;
    return hooks;
}

}  // namespace

void MapScene::OpenDailyMissionPopup() {
    ButtonClickAudio();
    // Missions need a service and the press makes just a sound without one. The `crumb::` prefix
    // is required, as the member function of the same name would otherwise hide the free one.
    if (setup_.services && setup_.services->dailyMissions)
        crumb::OpenDailyMissionPopup(scene(), *setup_.services->dailyMissions, DailyHooks(scene(), setup_.services));
}

void MapScene::OpenDailyRewardPopup() {
    ButtonClickAudio();
    // The settings are read anew for each opening, so the popup does not depend on the copy the
    // badges took when the map was built.
    crumb::OpenDailyRewardPopup(scene(), DailySettings::From(GameSettings()), {}, DailyHooks(scene(), setup_.services));
}

void MapScene::OpenDailyGiftPopup() {
    ButtonClickAudio();
    crumb::OpenDailyGiftPopup(scene(), {}, DailyHooks(scene(), setup_.services));
}

void MapScene::OpenDailyWheelPopup() {
    ButtonClickAudio();
    crumb::OpenDailyWheelPopup(scene(), DailySettings::From(GameSettings()), {}, DailyHooks(scene(), setup_.services));
}

void MapScene::FoundTargetButtonClick() {
    ButtonClickAudio();
    ScrollContent(TargetPosition().y);
}

bool MapScene::OpenLevel(int level) {
    LevelLoader* loader = setup_.loader;
    if (!loader) return false;
    // Kept so that a failed load can put the loader back. PlaceInitialScroll centres on this
    // number, so it should not name a level that did not load.
    const int before = loader->level;
    // A count of 0 means no limit. The test comes before the loader is touched, so a level beyond
    // the limit leaves its state as it was.
    if (setup_.shippedLevels > 0 && level > setup_.shippedLevels) {
        Log().warn("Level {} is not in this build: it ships levels 1 to {}", level, setup_.shippedLevels);
        ShowToast(scene(), "Level " + std::to_string(level) + " is coming soon!");
        return false;
    }
    loader->level = level;
    if (!loader->LoadLevel(false)) {
        Log().error("Level {} does not load: {}", level, loader->LastError());
        loader->level = before;
        ShowToast(scene(), "Level " + std::to_string(level) + " could not be loaded");
        return false;
    }
    if (setup_.services && setup_.services->ads) setup_.services->ads->HideBanner();
    // The callback runs only if the popup really opened. The function still returns true when it
    // did not, so true says that the level was loaded, not that its popup is on screen.
    if (PopupOpener* opener = levelPopup.Get(); opener && opener->OpenPopup() && setup_.levelPopupOpened)
        setup_.levelPopupOpened(level);
    return true;
}

void MapScene::OnEnable() {
    // Registered while the component is enabled and removed in OnDisable, so the input does not
    // call a map that is switched off. The two must stay a pair.
    if (Game* game = scene().game()) game->input().AddBackListener(*this);
}

void MapScene::OnDisable() {
    if (Game* game = scene().game()) game->input().RemoveBackListener(*this);
}

void MapScene::ShowFoundTarget() {
    GameObject* button = foundTarget.Get();
    const ScrollView* view = scroll.Get();
    if (!button || !view) return;
    // Shown while the current level is off screen (or under the bars).
    const float y = view->ContentY() + TargetPosition().y;
    // `y` is the level's height on the canvas. With a viewport from -640 to 640 the level counts
    // as shown between -300 and 440.
    const bool onScreen = y > view->viewportBottom + kBottomBarCover && y < view->viewportTop - kTopBarCover;
    // Equal values mean the button is in the wrong state. Testing first keeps SetActive from being
    // called on each scroll movement when nothing has changed.
    if (button->activeSelf() == onScreen) {
        button->SetActive(!onScreen);
        // A scale left over from before the button was hidden is reset when it comes back.
        if (!onScreen) button->transform().localScale = {1, 1, 1};
    }
}

bool MapScene::OnBack() {
    if (GameObject* popup = TopPopup(scene())) {
        Log().info("Back: closing {}", popup->name());
        // Closing the level popup this way also hides the first child of the "Help" object, if
        // there is one. The popup's name is read before the popup is closed.
        if (popup->name() == "LevelPopup(Clone)")
            if (GameObject* help = scene().Find("Help"); help && !help->children().empty())
                help->children().front()->SetActive(false);
        CloseTopPopup(scene());
        return true;
    }
    Log().info("Back on the map: the game closes");
    if (setup_.quit) setup_.quit();
    // Back counts as handled in both branches, even when no `quit` callback was given.
    return true;
}

// --- building ----------------------------------------------------------------

namespace {

struct Built {
    GameObject* root = nullptr;
    MapScene* map = nullptr;
};

void AddScenery(Scene& scene, GameObject& content, const MapLayout& layout) {
    GameObject* scenery = scene.CreateObject("Scenery", &content);
    // Images are placed by their centre, hence the half heights added to the bottom edges here and
    // below.
    AddImage(scene, *scenery, "Ground", "UI/Map/ground", {MapLayout::kWidth, MapLayout::kGroundHeight},
             {0, MapLayout::kGroundHeight * 0.5f});
    const std::vector<std::string>& keys = MapThemeKeys();
    const std::vector<std::string> names = MapThemeNames(layout.Themes());
    for (int tile = 0; tile < layout.Tiles(); ++tile) {
        const int theme = MapLayout::ThemeOfTile(tile);
        // Themes beyond the drawn ones start over: with five keys, theme 5 uses "shore" again,
        // though its sign has a name of its own.
        const std::string key = keys[static_cast<std::size_t>(theme) % keys.size()];
        // The two tiles of a theme are drawn apart, so the scenery does not repeat.
        const int variant = tile % 2 + 1;
        // Tile index 3, for example, belongs to theme 1 and has variant 2, so it uses
        // "UI/Map/scene_canyon_2".
        AddImage(scene, *scenery, "Tile" + std::to_string(tile + 1), "UI/Map/scene_" + key + "_" + std::to_string(variant),
                 {MapLayout::kWidth, MapLayout::kTileHeight},
                 {0, layout.TileBottom(tile) + MapLayout::kTileHeight * 0.5f});
    }
    AddImage(scene, *scenery, "Cap", "UI/Map/cap", {MapLayout::kWidth, MapLayout::kCapHeight},
             {0, layout.CapBottom() + MapLayout::kCapHeight * 0.5f});
    // A sign where each theme begins, with its name, beside the path.
    for (int theme = 0; theme < layout.Themes(); ++theme) {
        // Gives levels 1, 21, 41 and so on.
        const int first = theme * MapLayout::kLevelsPerTheme + 1;
        const Vec2 at = layout.LevelPosition(first);
        // The sign goes to the side with more room. Level 1 lies at x = 0, so its sign would be at
        // 250; the clamp brings it to 200, where its right edge at 350 stays inside the half width
        // of 360.
        const float x = at.x > 0 ? at.x - 250.0f : at.x + 250.0f;
        Image& sign = AddImage(scene, *scenery, "Sign" + std::to_string(theme + 1), "UI/Map/sign", {300, 110},
                               {std::clamp(x, -200.0f, 200.0f), at.y - 40.0f});
        AddText(scene, sign.gameObject(), "Name", names[static_cast<std::size_t>(theme)], 26, {0, 8}, kMapInk);
    }
}

void AddLevelButtons(Scene& scene, GameObject& content, MapScene& map, const MapLayout& layout) {
    GameObject* container = scene.CreateObject("Levels", &content);
    map.levels = container;
    // Child n is level n: child 0 is the start flag at the foot of the path.
    AddImage(scene, *container, "Start", "UI/Map/start_flag", {150, 150},
             {MapLayout::PathX(MapLayout::kGroundHeight * 0.45f), MapLayout::kGroundHeight * 0.45f});
    const Handle<MapScene> owner = &map;
    for (int level = 1; level <= layout.levels(); ++level) {
        const Vec2 at = layout.LevelPosition(level);
        Image& background = AddImage(scene, *container, "Level" + std::to_string(level), "UI/Map/level_locked",
                                     {kButtonSize, kButtonSize}, at);
        GameObject& object = background.gameObject();
        UILevel* button = object.AddComponent<UILevel>();
        button->level = level;
        button->background = &background;
        button->number = &AddText(scene, object, "Number", std::to_string(level), 40, {0, 2}, kMapInk);
        const Vec2 starAt[] = {{-38, 52}, {0, 62}, {38, 52}};
        // Pointers to the button's handles let one loop fill star1 to star3. They start grey, and
        // the Show call below passes the saved star count.
        Handle<Image>* stars[] = {&button->star1, &button->star2, &button->star3};
        for (int n = 0; n < 3; ++n)
            *stars[n] = &AddImage(scene, object, "Star" + std::to_string(n + 1), "UI/HUD/star_grey",
                                  {kStarSize, kStarSize}, starAt[n]);
        AnimatedButton* press = object.AddComponent<AnimatedButton>();
        button->button = press;
        const Handle<UILevel> self = button;
        press->AddListener([self] { if (self) self->LevelClick(); });
        // The press goes to UILevel::LevelClick, and `open` is the way from there to
        // MapScene::OpenLevel. Both sides are held by handle.
        button->open = [owner](int chosen) { if (owner) owner->OpenLevel(chosen); };
        // The status now, so the map's start finds the current level.
        const GameData* data = GameData::instance;
        button->Show(OpenedLevel(), data ? data->GetLevelStar(level) : 0, layout.levels());
    }
}

// The marker bobs over the current level; it is placed once the buttons have
// their status (their Start runs before the first frame's updates).
class PersonMarker : public Component {
public:
    Handle<MapScene> map;

protected:
    void Start() override {
        MapScene* owner = map.Get();
        if (!owner) return;
        const Vec3 at = owner->TargetPosition();
        // TargetPosition gives zero when no level is current. A real button cannot be mistaken for
        // that, since the lowest one is at y = 375.
        const bool current = at.x != 0.0f || at.y != 0.0f;
        gameObject().SetActive(current);
        if (!current) return;
        // The position is set before the tween starts, because MoveBy is relative to where the
        // marker stands. It then moves 16 units up and back without end.
        transform().localPosition = {at.x, at.y + kPersonLift, 0};
        if (Game* game = scene().game())
            game->tweens().Start(Tween::MoveBy(&gameObject(), {0, kPersonBob, 0}, 1.0f)
                                     .Ease("linear")
                                     .Loop(LoopType::PingPong)
                                     .Name("PersonBob"));
    }
};

void AddPerson(Scene& scene, GameObject& content, MapScene& map) {
    GameObject* friends = scene.CreateObject("Friends", &content);
    (void)friends;  // friends' markers, placed by the social features
    Image& marker = AddImage(scene, content, "Person", "UI/Map/marker", {96, 120}, {0, 0});
    // Position {0, 0} is a placeholder; PersonMarker moves or hides the marker when it starts.
    marker.gameObject().AddComponent<PersonMarker>()->map = &map;
    map.person = &marker.gameObject();
}

ScrollView& AddScrollView(Scene& scene, GameObject& canvas, MapScene& map, const MapLayout& layout, float halfHeight) {
    GameObject* view = scene.CreateObject("ScrollView", &canvas);
    GameObject* content = scene.CreateObject("Content", view);
    map.scrollContent = content;
    AddScenery(scene, *content, layout);
    AddLevelButtons(scene, *content, map, layout);
    AddPerson(scene, *content, map);
    ScrollView* scroll = view->AddComponent<ScrollView>();
    scroll->content = content;
    scroll->contentHeight = layout.ContentHeight();
    // Canvas coordinates have their zero in the middle of the screen, so the visible range runs
    // from -halfHeight to halfHeight.
    scroll->viewportBottom = -halfHeight;
    scroll->viewportTop = halfHeight;
    // Both children are found by name, so AddScenery and AddLevelButtons have to run first and
    // keep these names. The person marker is not in the list.
    scroll->culled = {content->FindChild("Scenery"), content->FindChild("Levels")};
    // Comes after the content, its height, the viewport and the culling list are set, since it
    // works from them.
    scroll->Refresh();
    map.scroll = scroll;
    return *scroll;
}

// A rounded counter on the top bar: icon and value; with a press it is a
// button, and its plus says a press adds to it.
Text& AddCounter(Scene& scene, GameObject& bar, const char* name, const char* icon, Vec2 at,
                 std::function<void()> press) {
    Image& pill = AddImage(scene, bar, name, "UI/Map/counter", {210, 70}, at);
    AddImage(scene, pill.gameObject(), "Icon", icon, {78, 78}, {-92, 2});
    Text& value = AddText(scene, pill.gameObject(), "Value", "0", 32, {8, 2}, kMapCream);
    // An empty function makes a plain display without plus or button, as for the stars.
    if (press) {
        AddImage(scene, pill.gameObject(), "Plus", "UI/Icons/plus", {46, 46}, {92, 0});
        pill.gameObject().AddComponent<AnimatedButton>()->AddListener(std::move(press));
    }
    // The caller keeps the label, because the map writes new values into it later.
    return value;
}

void AddTopBar(Scene& scene, GameObject& canvas, MapScene& map, float halfHeight) {
    GameObject* bar = scene.CreateObject("TopBar", &canvas);
    AddImage(scene, *bar, "Panel", "UI/Map/top_bar", {720, 140}, {0, halfHeight - 62});
    const float y = halfHeight - 58;
    const Handle<MapScene> owner = &map;

    // The life bar: the hearts count on the heart, the countdown beside it.
    GameObject* lives = scene.CreateObject(Life::kObjectName, bar);
    AnimatedButton& lifeButton = AddButton(scene, *lives, "LifeButton", "UI/Map/counter", {210, 70}, {-235, y});
    Image& heart = AddImage(scene, lifeButton.gameObject(), "Heart", "UI/Icons/life_heart", {84, 84}, {-92, 2});
    Text& count = Outlined(AddText(scene, heart.gameObject(), "Lives", "", 30, {0, 2}));
    Text& timer = AddText(scene, lifeButton.gameObject(), "Timer", "", 28, {14, 2}, kMapCream);
    AddImage(scene, lifeButton.gameObject(), "Plus", "UI/Icons/plus", {46, 46}, {92, 0});
    lifeButton.AddListener([owner] { if (owner) owner->LifeButtonClick(); });
    // The lives popup finds this component by the name of its object and copies its timerText, so
    // the object must keep Life::kObjectName.
    Life* life = lives->AddComponent<Life>();
    life->lifeLabel = &count;
    life->timerLabel = &timer;

    map.starText = &AddCounter(scene, *bar, "StarCounter", "Prefabs/PlayScene/UI/StarGold", {0, y}, {});
    map.coinText = &AddCounter(scene, *bar, "CoinCounter", "UI/Icons/coin", {235, y}, [owner] {
        if (owner) owner->CoinButtonClick();
    });
}

// The daily features down the left edge, under the top bar, each with the
// red mark of a reward waiting.
void AddDailyButtons(Scene& scene, GameObject& canvas, MapScene& map, float halfHeight) {
    GameObject* column = scene.CreateObject("DailyButtons", &canvas);
    const Handle<MapScene> owner = &map;
    const Services* services = map.setup().services;
    // Pairs a button with the MapScene method it opens and with the test its red mark uses, so the
    // loop below can treat the daily features alike.
    struct Entry {
        const char* name;
        const char* picture;
        const char* label;
        void (MapScene::*open)();
        std::function<bool()> waiting;
    };
    // The tests below capture the settings by value, as they are called after this function has
    // returned.
    const DailySettings settings = DailySettings::From(GameSettings());
    std::vector<Entry> entries;
    if (services && services->dailyMissions) {
        DailyMission* missions = services->dailyMissions;
        entries.push_back({"MissionsButton", "UI/Buttons/missions", "Missions", &MapScene::OpenDailyMissionPopup,
                           [missions] { return DailyMissionRewardWaits(*missions); }});
    }
    entries.push_back({"DailyRewardButton", "UI/Buttons/daily_reward", "Reward", &MapScene::OpenDailyRewardPopup,
                       [settings] { return DailyRewardReady(settings); }});
    entries.push_back({"DailyGiftButton", "UI/Buttons/daily_gift", "Gift", &MapScene::OpenDailyGiftPopup,
                       [] { return DailyGiftReady(); }});
    entries.push_back({"DailyWheelButton", "UI/Buttons/wheel", "Wheel", &MapScene::OpenDailyWheelPopup,
                       [settings] { return DailyWheelReady(settings); }});
    // Buttons go down in steps of 132. Without missions the others move up, so the reward button
    // takes the first place at halfHeight - 210.
    float y = halfHeight - 210;
    for (const Entry& entry : entries) {
        AnimatedButton& button = AddButton(scene, *column, entry.name, entry.picture, {100, 100}, {-300, y});
        Image& label = AddImage(scene, button.gameObject(), "LabelBack", "UI/Map/counter", {112, 36}, {0, -52});
        AddText(scene, label.gameObject(), "Label", entry.label, 21, {0, 1}, kMapCream);
        // Copied out, because `entry` refers to a local vector that is gone by the time the button
        // is pressed.
        const auto open = entry.open;
        button.AddListener([owner, open] { if (MapScene* map = owner.Get()) (map->*open)(); });
        AddDailyBadge(scene, button.gameObject(), entry.waiting);
        y -= 132;
    }
}

void AddBottomBar(Scene& scene, GameObject& canvas, MapScene& map, float halfHeight) {
    GameObject* bar = scene.CreateObject("BottomBar", &canvas);
    // Above the ad banner's strip at the foot of the screen.
    const float y = -halfHeight + kBannerHeight + 78;
    const Handle<MapScene> owner = &map;
    AnimatedButton& settings = AddButton(scene, *bar, "SettingsButton", "UI/Buttons/settings", {116, 116}, {-285, y});
    settings.AddListener([owner] { if (owner) owner->SettingsButtonClick(); });
    AnimatedButton& shop = AddButton(scene, *bar, "ShopButton", "UI/Buttons/shop", {124, 124}, {285, y});
    Image& label = AddImage(scene, shop.gameObject(), "LabelBack", "UI/Map/counter", {104, 40}, {0, -62});
    AddText(scene, label.gameObject(), "Label", "Shop", 24, {0, 1}, kMapCream);
    shop.AddListener([owner] { if (owner) owner->CoinButtonClick(); });
    // Placed 150 above the shop button, in the same column at the right edge.
    AnimatedButton& found = AddButton(scene, *bar, "FoundTargetButton", "UI/Buttons/found_target", {108, 108}, {285, y + 150});
    found.AddListener([owner] { if (owner) owner->FoundTargetButtonClick(); });
    // ShowFoundTarget switches this button on and off as the map scrolls.
    map.foundTarget = &found.gameObject();
}

}  // namespace

void BuildMapScene(Scene& scene, MapSetup setup) {
    Game* game = scene.game();
    // The router and the visible height both need the Game, so without one nothing is built.
    if (!game) return;
    GameObject& canvas = AddFittedCanvas(scene);
    const float halfHeight = VisibleCanvasHalfHeight(*game);
    // Covers at least the 1280-unit reference height, and more on taller screens.
    AddImage(scene, canvas, "Backdrop", "UI/Backgrounds/map", {720, std::max(1280.0f, 2 * halfHeight)}, {0, 0});

    auto router = std::make_unique<TouchRouter>(*game);
    router->Attach();
    GameObject* root = scene.CreateObject(MapScene::kObjectName);
    // `setup` and `router` are moved away here; from this line on the services have to be read
    // through map->setup().
    MapScene* map = root->AddComponent<MapScene>(std::move(setup), std::move(router));
    // These paths must match the keys stored by RegisterMapPopups.
    map->levelPopup = root->AddComponent<PopupOpener>(MapScene::kLevelPopup);
    map->shopPopup = root->AddComponent<PopupOpener>(MapScene::kShopPopup);
    map->lifePopup = root->AddComponent<PopupOpener>(MapScene::kLifePopup);
    map->settingsPopup = root->AddComponent<PopupOpener>(MapScene::kSettingPopup);
    ShopManager* shop = root->AddComponent<ShopManager>();
    const Services* services = map->setup().services;
    shop->ads = services ? services->ads : nullptr;
    // The banner shows on the bare map only; popups hide it while they are open.
    BannerSlot* banner = canvas.AddComponent<BannerSlot>();
    banner->ads = shop->ads;
    banner->showWhenBare = true;

    // The scroll view comes first, as it gives the level buttons their status. The label updates
    // below need the top bar, which sets coinText and starText; before that they would do nothing.
    AddScrollView(scene, canvas, *map, map->layout(), halfHeight);
    AddTopBar(scene, canvas, *map, halfHeight);
    AddBottomBar(scene, canvas, *map, halfHeight);
    AddDailyButtons(scene, canvas, *map, halfHeight);
    map->UpdateCoinAmountLabel();
    map->UpdateStarLabel();
    Log().info("Map built: {} levels, opened level {}", map->layout().levels(), OpenedLevel());
}

}  // namespace crumb
