#pragma once

#include "daily/DailyPopupKit.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <array>
#include <functional>

namespace crumb {

class AnimatedButton;
class DailyMission;
class Image;
class Text;

// One row of the mission list: icon, text, progress, reward and the claim.
// Its three state objects: 0 the progress (shown until claimed), 1 the claim
// button (a complete mission not yet claimed), 2 the claimed mark.
class ScrollItemDailyMission : public Component {
public:
    ScrollItemDailyMission(DailyMission& missions, std::function<void()> claimed)
        : missions_(&missions), claimed_(std::move(claimed)) {}

    void Set(int idx, int line = 0);
    void RefreshButton();

    // The description's size and where its middle sits in the row, above
    // the progress bar (a long one is drawn smaller, see MissionDescriptionLines).
    static constexpr int kFontSize = 23;
    static constexpr float kDescriptionY = 22.0f;
    // The claim button: only for a complete, unclaimed mission, once a second.
    void OnClick();

    int mIDX = 0;
    Handle<Image> icon;
    Handle<Text> mTextProgress;
    Handle<Image> fillbarProgress;
    Handle<Text> mTextDescription;
    Handle<Image> mImageRewardIcon;
    Handle<Text> mTextRewardNum;
    std::array<ObjectHandle, 3> mButtonStates;

private:
    DailyMission* missions_;
    std::function<void()> claimed_;
    daily_ui::PressGuard guard_;
};

// The mission list: six rows, the day's five tasks and the sixth that counts
// them. Opening it clears the missions' "new" mark.
class PopupDailyMission : public Component {
public:
    static constexpr const char* kCloneName = "PopupDailyMission(Clone)";

    explicit PopupDailyMission(DailyMission& missions) : missions_(&missions) {}

    std::array<Handle<ScrollItemDailyMission>, 6> rows;
    // Every row again: after a claim the sixth mission may have moved on.
    void RefreshRows();

protected:
    void Awake() override;

private:
    DailyMission* missions_;
};

}  // namespace crumb
