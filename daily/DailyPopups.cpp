/*
 * Assembles the four daily popups from widgets and connects them to the objects that hold the
 * rules. Each opener asks PopupRoot for a root, returns the open popup's handle if there is one,
 * adds the popup component, gives it the widgets it will update and calls Show last. Listeners
 * that call into a popup or row go through a handle and do nothing once it is gone. The mission
 * popup is handed the caller's DailyMission, while the other three get an object built here from
 * the given services. Button badges poll a condition on a timer.
 */
#include "daily/DailyPopups.h"

#include "daily/DailyGift.h"
#include "daily/DailyMission.h"
#include "daily/DailyPopupKit.h"
#include "daily/DailyRewardManager.h"
#include "daily/DailyWheelManager.h"
#include "daily/PopupDailyMission.h"
#include "daily/UIDailyGiftPopup.h"
#include "daily/UIDailyRewardPopup.h"
#include "daily/UIDailyWheelPopup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/AnimatedButton.h"
#include "ui/PopupOpener.h"
#include "ui/UICanvas.h"

#include <cmath>
#include <numbers>

namespace crumb {

using namespace daily_ui;

namespace {

// ---- the mission list ----

void BuildMissionRow(Scene& scene, GameObject& parent, PopupDailyMission& popup, DailyMission& missions, int idx,
                     std::function<void()> claimed) {
    // Rows are 112 high and 118 apart, which leaves a gap of 6: row 0 sits at y 330 and row 5 at
    // -260.
    Image& back = AddImage(scene, parent, "Row" + std::to_string(idx), "UI/Daily/row", {600, 112},
                           {0, 330.0f - 118.0f * static_cast<float>(idx)});
    GameObject& row = back.gameObject();
    auto* item = row.AddComponent<ScrollItemDailyMission>(missions, std::move(claimed));
    item->icon = &AddImage(scene, row, "Icon", "", {84, 84}, {-250, 0});
    item->mTextDescription = &AddText(scene, row, "Description", "", ScrollItemDailyMission::kFontSize,
                                      {-198, ScrollItemDailyMission::kDescriptionY}, kBrown);
    item->mTextDescription->alignment = TextAlignment::MiddleLeft;

    // The bar, its count and the reward hang under one object, so they can be shown or hidden
    // together.
    GameObject* progress = scene.CreateObject("Progress", &row);
    AddImage(scene, *progress, "BarBack", "UI/Daily/bar_back", {230, 30}, {-83, -28});
    item->fillbarProgress = &AddImage(scene, *progress, "BarFill", "UI/Daily/bar_fill", {230, 30}, {-83, -28});
    item->mTextProgress = &Outlined(AddText(scene, *progress, "ProgressText", "", 22, {-83, -28}));
    item->mImageRewardIcon = &AddImage(scene, *progress, "RewardIcon", "", {54, 54}, {105, 14});
    item->mTextRewardNum = &AddText(scene, *progress, "RewardNum", "", 24, {105, -32}, kBrown);

    AnimatedButton& claim = AddButton(scene, row, "ClaimButton", "UI/Buttons/wide_green", {130, 64}, {222, 0});
    AddLabel(scene, claim.gameObject(), "Claim", 26);
    Handle<ScrollItemDailyMission> self = item;
    claim.AddListener([self] {
        if (self) self->OnClick();
    });
    GameObject& done = AddImage(scene, row, "Claimed", "UI/HUD/tick", {64, 64}, {222, 0}).gameObject();

    // The order is progress, claim button, tick. The button and the tick share the place at x 222,
    // so showing both would lay one over the other.
    item->mButtonStates = {progress, &claim.gameObject(), &done};
    // Nothing else here tells the item its slot; its position in `rows` is what ties it to mission
    // `idx`.
    popup.rows[static_cast<std::size_t>(idx)] = item;
}

// ---- the daily reward ----

Vec2 TilePlace(int index, int count, float top) {
    constexpr int kPerRow = 4;
    const int row = index / kPerRow;
    // The last row may be short and is centred on its own number of tiles: with seven tiles the
    // second row holds min(4, 7 - 4) = 3.
    const int inRow = std::min(kPerRow, count - row * kPerRow);
    const int column = index % kPerRow;
    // The middle of the row is at x 0. In a row of three the columns land at -150, 0 and 150, in a
    // full row of four at -225, -75, 75 and 225; each further row is 180 lower.
    return {150.0f * (static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2), top - 180.0f * row};
}

// ---- the gift ----

std::string BoosterPicture(BOOSTER_TYPE type) {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return "UI/Boosters/single";
    case BOOSTER_TYPE::COLUMN_BREAKER: return "UI/Boosters/column";
    case BOOSTER_TYPE::ROW_BREAKER: return "UI/Boosters/row";
    case BOOSTER_TYPE::RAINBOW_BREAKER: return "UI/Boosters/rainbow";
    case BOOSTER_TYPE::OVEN_BREAKER: return "UI/Boosters/oven";
    // A type without a picture gives an empty path, not an error.
    default: return {};
    }
}

// ---- the wheel ----

// The sector pictures, in the order the sectors take them.
constexpr const char* kSectorPictures[] = {"UI/Daily/wheel_red", "UI/Daily/wheel_yellow", "UI/Daily/wheel_green",
                                           "UI/Daily/wheel_blue", "UI/Daily/wheel_purple", "UI/Daily/wheel_orange"};

void BuildWheel(Scene& scene, GameObject& circle, const std::vector<int>& gold) {
    const int n = static_cast<int>(gold.size());
    // For an empty list this divides by zero and gives infinity, but then neither loop runs and
    // the value is not used.
    const float step = 360.0f / static_cast<float>(n);
    for (int k = 0; k < n; ++k) {
        // Sector k sits k steps clockwise from the pointer, so turning the
        // wheel k steps counter-clockwise brings it under the pointer.
        // The colours go round in turn; the last sector never takes the
        // first one's colour, which would hide the seam between them.
        std::size_t pick = static_cast<std::size_t>(k) % std::size(kSectorPictures);
        // With seven sectors, k = 6 wraps round to picture 0 and takes picture 3 instead: blue,
        // between the orange of k = 5 and the red of k = 0. A single sector has no neighbour and
        // keeps its colour.
        if (n > 1 && k == n - 1 && pick == 0) pick = std::size(kSectorPictures) / 2;
        Image& wedge = AddImage(scene, circle, "Sector" + std::to_string(k), kSectorPictures[pick], {500, 500}, {0, 0});
        wedge.fillMethod = FillMethod::Radial360;
        wedge.fillOrigin = 2;
        wedge.fillClockwise = true;
        wedge.SetFillAmount(1.0f / static_cast<float>(n));
        // The fill starts at the wedge's edge, so the extra half step centres the wedge on its
        // place. With eight sectors a step is 45 degrees, and sectors 0, 1 and 2 are turned by
        // 22.5, -22.5 and -67.5.
        wedge.gameObject().transform().localRotationZ = step / 2 - step * static_cast<float>(k);
    }
    // The labels get a loop of their own so that they come after all wedges among the circle's
    // children and no wedge is drawn over a number.
    for (int k = 0; k < n; ++k) {
        // Sine for x and cosine for y measure the angle clockwise from the top: 0 degrees gives
        // (0, 170) and 90 degrees gives (170, 0).
        const float clockwise = step * static_cast<float>(k) * std::numbers::pi_v<float> / 180.0f;
        Text& label = Outlined(AddText(scene, circle, "Prize" + std::to_string(k), std::to_string(gold[k]), 36,
                                       {170.0f * std::sin(clockwise), 170.0f * std::cos(clockwise)}));
        // Turned along with its sector, so the number stands upright once the wheel has turned k
        // steps and brought it under the pointer.
        label.gameObject().transform().localRotationZ = -step * static_cast<float>(k);
    }
}

// ---- the badge ----

class DailyBadge : public Component {
public:
    explicit DailyBadge(std::function<bool()> waiting) : waiting_(std::move(waiting)) {}
    ObjectHandle mark;

protected:
    void Start() override { StartRoutine(Watch()); }

private:
    Routine Watch(RoutineName = "DailyBadge.Watch") {
        // Checks first and waits afterwards, so the mark is right as soon as the routine runs and
        // later lags by about half a second at most. A missing mark only skips the update, and an
        // empty condition keeps the mark hidden.
        for (;;) {
            if (GameObject* shown = mark.Get()) shown->SetActive(waiting_ && waiting_());
            co_await WaitSeconds(0.5f);
        }
    }
    std::function<bool()> waiting_;
};

}  // namespace

ObjectHandle OpenDailyMissionPopup(Scene& scene, DailyMission& missions, DailyPopupHooks hooks) {
    ObjectHandle open;
    GameObject* root = PopupRoot(scene, PopupDailyMission::kCloneName, "Daily Missions", {660, 1000}, open);
    if (!root) return open;
    auto* popup = root->AddComponent<PopupDailyMission>(missions);
    Handle<PopupDailyMission> list = popup;
    // Each row gets a copy of this callback. It captures coinsChanged by value because `hooks` is
    // gone by the time a claim is made, and it tests the list only after coinsChanged has run, in
    // case that call closed the popup.
    auto claimed = [list, coinsChanged = hooks.coinsChanged] {
        if (coinsChanged) coinsChanged();
        if (list) list->RefreshRows();
    };
    for (int idx = 0; idx < DailyMission::MAX_DATA_CNT; ++idx) BuildMissionRow(scene, *root, *popup, missions, idx, claimed);
    AddText(scene, *root, "Note", "New missions every morning at 7:00", 26, {0, -420}, kBrown);
    return Show(*root);
}

ObjectHandle OpenDailyRewardPopup(Scene& scene, const DailySettings& settings, DailyServices services,
                                  DailyPopupHooks hooks) {
    ObjectHandle open;
    GameObject* root = PopupRoot(scene, UIDailyRewardPopup::kCloneName, "Daily Reward", {660, 780}, open);
    if (!root) return open;
    auto manager = std::make_unique<DailyRewardManager>(settings.dailyRewardGold, services);
    auto* popup = root->AddComponent<UIDailyRewardPopup>(std::move(manager), hooks.coinsChanged);
    // The manager has been moved into the popup, so the local pointer is empty and the list must
    // be read through the popup. The tiles then show the amounts the manager holds, not the raw
    // setting.
    const auto& gold = popup->manager().DailyRewardGold();
    GameObject* content = scene.CreateObject("Content", root);
    const int count = static_cast<int>(gold.size());
    for (int i = 0; i < count; ++i) {
        Image& tile = AddImage(scene, *content, "Tile" + std::to_string(i), "UI/Daily/reward_tile", {130, 158},
                               TilePlace(i, count, 170));
        auto* item = tile.gameObject().AddComponent<UIDailyItem>();
        item->_picture = &tile;
        item->_day = &AddText(scene, tile.gameObject(), "Day", "", 24, {0, 50}, kBrown);
        AddImage(scene, tile.gameObject(), "Coin", "UI/Icons/coin", {52, 52}, {0, 2});
        item->_gold = &AddText(scene, tile.gameObject(), "Gold", "", 28, {0, -48}, kBrown);
        // Called once both texts are assigned; they are created empty and get their words from the
        // item.
        item->SetContent(i, gold[static_cast<std::size_t>(i)]);
        // Pushed in index order, so _poolItem[i] is the tile of gold[i].
        popup->_poolItem.push_back(item);
    }
    popup->_timerText = &AddText(scene, *root, "Timer", "", 30, {0, -210}, kBrown);
    AnimatedButton& claim = AddButton(scene, *root, "ClaimButton", "UI/Buttons/wide_green", {300, 105}, {0, -285});
    AddLabel(scene, claim.gameObject(), "Claim", 38);
    Handle<UIDailyRewardPopup> self = popup;
    claim.AddListener([self] {
        if (self) self->OnDailyRewardReceive();
    });
    popup->_claimButton = &claim.gameObject();
    // Needs the tiles, timer text and claim button set above, and runs before Show so that the
    // popup does not open with blank texts.
    popup->UpdateTiles();
    return Show(*root);
}

ObjectHandle OpenDailyGiftPopup(Scene& scene, DailyServices services, DailyPopupHooks hooks) {
    ObjectHandle open;
    GameObject* root = PopupRoot(scene, UIDailyGiftPopup::kCloneName, "Daily Gift", {660, 880}, open);
    if (!root) return open;
    auto* popup = root->AddComponent<UIDailyGiftPopup>(std::make_shared<DailyGift>(services), hooks.ads,
                                                       hooks.coinsChanged);
    GameObject* group = scene.CreateObject("GroupDay", root);
    // `day` counts from 0 for places and checkers, while the label and GiftOfDay count from 1:
    // index 0 is "Day 1".
    for (int day = 0; day < DailyGift::kDays; ++day) {
        Image& tile = AddImage(scene, *group, "Day" + std::to_string(day + 1), "UI/Daily/gift_day", {130, 156},
                               TilePlace(day, DailyGift::kDays, 230));
        AddText(scene, tile.gameObject(), "Label", "Day " + std::to_string(day + 1), 24, {0, 56}, kBrown);
        const DailyGrant grant = DailyGift::GiftOfDay(day + 1);
        const bool boosters = !grant.boosters.empty();
        // With a booster beside them the coins move over and shrink a little,
        // so three digits and the booster's picture stand apart.
        AddText(scene, tile.gameObject(), "Coins", "+" + std::to_string(grant.coins), boosters ? 22 : 24,
                {boosters ? -22.0f : 0.0f, -52}, kBrown);
        // Only the first booster of the grant is pictured, and its amount is not written.
        if (boosters)
            AddImage(scene, tile.gameObject(), "Booster", BoosterPicture(grant.boosters.front().type), {32, 32},
                     {40, -52});
        GameObject& stamp = AddImage(scene, tile.gameObject(), "Stamp", "UI/Daily/stamp", {92, 92}, {0, 4}).gameObject();
        // No stamp is turned on in this function; the popup does that through mCheckers, where
        // index 0 is the first day.
        stamp.SetActive(false);
        popup->mCheckers[static_cast<std::size_t>(day)] = &stamp;
    }
    AddText(scene, *root, "Hint", "Come back every day: the gifts grow!", 26, {0, -150}, kBrown);
    AnimatedButton& video = AddButton(scene, *root, "VideoButton", "UI/Buttons/wide_orange", {360, 105}, {0, -235});
    AddLabel(scene, video.gameObject(), "Watch a video: x2", 30);
    Handle<UIDailyGiftPopup> self = popup;
    video.AddListener([self] {
        if (self) self->GetGiftByVideos();
    });
    popup->btnGetByVideo = &video.gameObject();
    Text& notice = AddText(scene, *root, "Notice", "", 24, {0, -300}, kBrown);
    // Hidden while it has no text; the popup keeps the pointer to fill it in later.
    notice.gameObject().SetActive(false);
    popup->notice = &notice;
    AnimatedButton& ok = AddButton(scene, *root, "GetButton", "UI/Buttons/wide_green", {240, 90}, {0, -365});
    AddLabel(scene, ok.gameObject(), "OK", 36);
    Scene* at = &scene;
    // This listener only closes the popup and pays nothing. It finds the popup by name in the
    // scene, as the frame's close button does, so it needs no handle.
    ok.AddListener([at] {
        ClickSound();
        ClosePopup(*at, UIDailyGiftPopup::kCloneName);
    });
    return Show(*root);
}

ObjectHandle OpenDailyWheelPopup(Scene& scene, const DailySettings& settings, DailyServices services,
                                 DailyPopupHooks hooks) {
    ObjectHandle open;
    GameObject* root = PopupRoot(scene, UIDailyWheelPopup::kCloneName, "Lucky Wheel", {660, 1000}, open);
    if (!root) return open;
    auto manager = std::make_unique<DailyWheelManager>(settings.dailyWheelGold, services);
    auto* popup = root->AddComponent<UIDailyWheelPopup>(std::move(manager), hooks.coinsChanged);
    GameObject* circle = scene.CreateObject("Circle", root);
    circle->transform().localPosition = {0, 100, 0};
    // Built from the manager's own list, so sector k carries the prize the manager has at index k.
    // A list from elsewhere could make the wheel stop on a number that is not paid.
    BuildWheel(scene, *circle, popup->manager().DailyWheelGold());
    popup->_circleRectTransform = circle;
    // Rim, hub and pointer are children of the root, not of the circle, so they stay still while
    // the circle turns. Rim and hub share its centre at (0, 100); the pointer stands straight
    // above it, where sector 0 lies before any turn.
    AddImage(scene, *root, "Rim", "UI/Daily/wheel_rim", {560, 560}, {0, 100});
    AddImage(scene, *root, "Hub", "UI/Daily/wheel_hub", {110, 110}, {0, 100});
    AddImage(scene, *root, "Pointer", "UI/Daily/wheel_pointer", {76, 96}, {0, 375});
    popup->_coinLastSpin = &Outlined(AddText(scene, *root, "LastSpin", "", 44, {0, -225}));
    popup->_coinLastSpin->font = "DejaVuSans-Bold";
    popup->_timerText = &AddText(scene, *root, "Timer", "", 30, {0, -290}, kBrown);
    AnimatedButton& spin = AddButton(scene, *root, "SpinButton", "UI/Buttons/wide_green", {300, 105}, {0, -380});
    AddLabel(scene, spin.gameObject(), "Spin!", 40);
    Handle<UIDailyWheelPopup> self = popup;
    spin.AddListener([self] {
        if (self) self->OnWheelGo();
    });
    popup->_btnSpin = &spin.gameObject();
    // Comes after the circle, texts and spin button are assigned, since the popup reaches them
    // through these members, and before Show, so that it opens in its current state.
    popup->Refresh();
    return Show(*root);
}

void AddDailyBadge(Scene& scene, GameObject& button, std::function<bool()> waiting) {
    // The component sits on the button and the mark is a child, so hiding the mark does not
    // deactivate the object that runs the watch.
    auto* badge = button.AddComponent<DailyBadge>(std::move(waiting));
    GameObject& mark = AddImage(scene, button, "Badge", "UI/Daily/badge", {44, 44}, {40, 40}).gameObject();
    // Stays hidden until the first check, so no badge flashes up when nothing is waiting.
    mark.SetActive(false);
    badge->mark = &mark;
}

bool DailyMissionRewardWaits(const DailyMission& missions) { return missions.IsRemainReward(); }

// A manager is built for each question and dropped again, so nothing is remembered between calls.
// As a badge condition this runs twice a second, so keep the construction cheap.
bool DailyRewardReady(const DailySettings& settings, DailyServices services) {
    return DailyRewardManager(settings.dailyRewardGold, services).CanClaim();
}

bool DailyGiftReady(DailyServices services) { return DailyGift(services).IsNewDay(); }

// Asks a short-lived manager, separate from the one an open wheel popup owns, so the two share
// only what the services give them.
bool DailyWheelReady(const DailySettings& settings, DailyServices services) {
    return DailyWheelManager(settings.dailyWheelGold, services).CanSpin();
}

}  // namespace crumb
