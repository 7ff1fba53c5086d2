#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Vec.h"
#include "map/MapLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace crumb {

class LevelLoader;
struct Services;
class PopupOpener;
class Scene;
class ScrollView;
class TouchRouter;

inline constexpr const char* kMapScene = "Map";

// What the map needs from the app.
struct MapSetup {
    LevelLoader* loader = nullptr;  // the chosen level, kept across scenes
    int shippedLevels = 0;          // level files that exist (0: as many as maxLevel)
    std::function<void()> quit;     // the back key on the bare map
    const Services* services = nullptr;  // the ads, the social network (null: none)
    // Opens the rating prompt when it is due for this opened level; true when
    // it did, and the level the last screen asked for then waits.
    std::function<bool(Scene&, int openedLevel)> ratePrompt = nullptr;
    // The map's tutorial: told when a level's start popup has opened, and
    // when one of its begin boosters is pressed (that step is then done).
    std::function<void(int level)> levelPopupOpened = {};
    std::function<void()> beginBoosterPressed = {};
};

// The map scene's object "MapScene": the saga path of level buttons, the
// coin, star and life counters, the shop, life and settings buttons, the
// button back to the current level, and the level start popup that a level's
// press or the last screen's choice opens. The back key closes the popup on
// top, and only on the bare map leaves the game.
class MapScene : public Component, public BackListener {
public:
    static constexpr const char* kObjectName = "MapScene";
    static constexpr const char* kLevelPopup = "Prefabs/MapScene/LevelPopup";
    static constexpr const char* kShopPopup = "Prefabs/MapScene/ShopPopupMap";
    static constexpr const char* kLifePopup = "Prefabs/MapScene/LifePopup";
    static constexpr const char* kSettingPopup = "Prefabs/MapScene/SettingPopup";
    static constexpr float kScrollSeconds = 1.0f;
    static constexpr float kAutoPopupDelay = 0.5f;

    MapScene(MapSetup setup, std::unique_ptr<TouchRouter> router);
    ~MapScene() override;

    Handle<PopupOpener> levelPopup;
    Handle<PopupOpener> shopPopup;
    Handle<PopupOpener> lifePopup;
    Handle<PopupOpener> settingsPopup;
    Handle<Text> coinText;
    Handle<Text> starText;
    ObjectHandle foundTarget;
    ObjectHandle levels;
    ObjectHandle scrollContent;
    ObjectHandle person;  // the marker over the current level
    Handle<ScrollView> scroll;
    float canvasHeight = 1280.0f;

    const MapSetup& setup() const { return setup_; }
    const MapLayout& layout() const { return layout_; }

    void UpdateCoinAmountLabel();
    // Stars of levels 1 to the opened level, over three a level.
    void UpdateStarLabel();
    // The current level's place on the content; zero when none is current.
    Vec3 TargetPosition() const;
    // Glides the content so that content point `y` comes to the middle.
    void ScrollContent(float y);

    void CoinButtonClick();
    void LifeButtonClick();
    void FoundTargetButtonClick();
    void SettingsButtonClick();
    // The daily features' popups (daily/DailyPopups.h).
    void OpenDailyMissionPopup();
    void OpenDailyRewardPopup();
    void OpenDailyGiftPopup();
    void OpenDailyWheelPopup();
    void ButtonClickAudio();

    // Loads `level` and opens its start popup. A level that does not load
    // opens nothing: the player is told, and the loader keeps the level it had.
    bool OpenLevel(int level);

    static MapScene* Find(const Scene& scene);

    // The back key closes the popup on top, or on the bare map leaves the game.
    bool OnBack() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int MaxLevel() const;
    void PlaceInitialScroll();
    void PayLoginBonus();
    void CheckDailyMissions();
    // The button back to the current level shows while that level is off
    // screen; looked at whenever the content moves.
    void ShowFoundTarget();
    Routine OpenAutoPopup(int level, RoutineName = "MapScene.OpenAutoPopup");
    Routine RemoveLeftoverCover(RoutineName = "MapScene.RemoveLeftoverCover");

    MapSetup setup_;
    MapLayout layout_;
    std::unique_ptr<TouchRouter> router_;
};

// Builds the map on `scene`: canvas, scroll view with the scenery, path and
// level buttons, the bars and the map object.
void BuildMapScene(Scene& scene, MapSetup setup);

}  // namespace crumb
