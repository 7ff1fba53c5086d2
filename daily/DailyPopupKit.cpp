/*
 * Builds the shell the daily popups start from and holds the small rules they share. PopupRoot
 * makes an inactive frame, the caller fills it in, and Show then activates it and starts its
 * opening. The rest turns mission kinds and rewards into picture paths, limits how often a press
 * counts and fits a description to its row.
 */
#include "daily/DailyPopupKit.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "model/Configure.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"
#include "ui/UICanvas.h"

#include <algorithm>

namespace crumb::daily_ui {

GameObject* PopupRoot(Scene& scene, std::string_view cloneName, std::string_view title, Vec2 frameSize,
                      ObjectHandle& open) {
    // The clone name is the popup's identity in the scene: callers take a null root as the sign to
    // return this handle and build nothing.
    if (GameObject* already = scene.Find(cloneName)) {
        open = already;
        return nullptr;
    }
    GameObject& canvas = FindOrCreateCanvas(scene);
    GameObject* root = scene.CreateObject(std::string(cloneName), &canvas);
    root->SetActive(false);
    root->AddComponent<Popup>();
    AddImage(scene, *root, "Frame", "UI/Popup/frame", frameSize, {0, 0});
    const float top = frameSize.y / 2;
    AddImage(scene, *root, "Ribbon", "UI/Popup/ribbon", {520, 112}, {0, top - 20});
    Outlined(AddText(scene, *root, "Title", std::string(title), 44, {0, top - 8}));
    AnimatedButton& close = AddButton(scene, *root, "CloseButton", "UI/Buttons/close", {96, 96},
                                      {frameSize.x / 2 - 30, top - 30});
    // The listener runs long after this call and `cloneName` is only a view, so it captures its
    // own copy of the text.
    const std::string name(cloneName);
    Scene* at = &scene;
    close.AddListener([at, name] {
        ClickSound();
        ClosePopup(*at, name);
    });
    return root;
}

ObjectHandle Show(GameObject& root) {
    root.SetActive(true);
    root.SetAsLastSibling();
    // This function never raises the scale again; growing from zero is left to the Popup's
    // opening.
    root.transform().localScale = {0, 0, 0};
    if (Popup* popup = root.GetComponent<Popup>()) popup->Open();
    return &root;
}

bool PressGuard::Pass(const Component& component) {
    Game* game = component.scene().game();
    const double now = game ? game->time().time() : 0.0;
    // A refused press does not move last_, so steady tapping still gets through: presses at 10.0,
    // 10.4 and 11.0 give true, false, true. Without a Game there is no clock and each press
    // counts.
    if (game && now - last_ < kSeconds) return false;
    last_ = now;
    return true;
}

std::string MissionIcon(const Scene& scene, MISSION_TYPE type) {
    const int n = static_cast<int>(type);
    // The first 24 kinds are four blocks of six, and taking off the block's start gives 1 to 6:
    // kind 9 asks for RowBreakerPath(3). Renumbering the enum would break this.
    if (n >= 1 && n <= 6) return PictureOf(scene, Configure::CookiePath(n));
    if (n >= 7 && n <= 12) return PictureOf(scene, Configure::RowBreakerPath(n - 6));
    if (n >= 13 && n <= 18) return PictureOf(scene, Configure::ColumnBreakerPath(n - 12));
    if (n >= 19 && n <= 24) return PictureOf(scene, Configure::BombBreakerPath(n - 18));
    switch (type) {
    case MISSION_TYPE::COMBI_R_R:
    case MISSION_TYPE::COMBI_R_B:
    case MISSION_TYPE::COMBI_B_B:
    case MISSION_TYPE::COMBI_N_R:
    case MISSION_TYPE::COMBI_N_B:
    case MISSION_TYPE::COMBI_N_N: return "UI/Daily/mission_combo";
    case MISSION_TYPE::RAINBOW: return PictureOf(scene, Configure::ItemPrefab(ITEM_TYPE::COOKIE_RAINBOW));
    case MISSION_TYPE::USE_ITEM1: return "UI/Boosters/single";
    case MISSION_TYPE::USE_ITEM2: return "UI/Boosters/column";
    case MISSION_TYPE::USE_ITEM3: return "UI/Boosters/row";
    case MISSION_TYPE::LEADERBOARD: return "UI/Daily/mission_leaderboard";
    case MISSION_TYPE::MORE_GAME: return "UI/Daily/mission_more_games";
    case MISSION_TYPE::FACEBOOK: return "UI/Daily/mission_share";
    case MISSION_TYPE::MISSION_CLEAR: return "UI/Daily/mission_clear";
    default: return {};
    }
}

std::string RewardIcon(MISSION_REWARD_TYPE type) {
    switch (type) {
    case MISSION_REWARD_TYPE::GOLD: return "UI/Icons/coin";
    case MISSION_REWARD_TYPE::ITEM1: return "UI/Boosters/single";
    case MISSION_REWARD_TYPE::ITEM2: return "UI/Boosters/column";
    case MISSION_REWARD_TYPE::ITEM3: return "UI/Boosters/row";
    default: return {};
    }
}

FittedText MissionDescriptionLines(std::string_view description) {
    // Font sizes with the letters a line of the row's width holds at each.
    constexpr struct {
        int fontSize;
        std::size_t width;
    } kSizes[] = {{23, 20}, {20, 23}, {18, 26}, {16, 29}};
    FittedText fitted;
    // Tried from the largest font down, stopping at the first with fewer than two line breaks,
    // which is two lines at most. A text too long even for size 16 keeps that last wrapping, with
    // its extra lines.
    for (const auto& size : kSizes) {
        fitted = {WrapWords(description, size.width), size.fontSize};
        if (std::count(fitted.text.begin(), fitted.text.end(), '\n') < 2) break;
    }
    return fitted;
}

}  // namespace crumb::daily_ui
