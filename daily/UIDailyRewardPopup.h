#pragma once

#include "daily/DailyPopupKit.h"
#include "daily/DailyRewardManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <functional>
#include <memory>
#include <vector>

namespace crumb {

class AnimatedButton;
class Image;
class Text;

// One tile of the daily reward row: the day and its coins.
class UIDailyItem : public Component {
public:
    void SetContent(int index, int gold);

    Handle<Text> _day;
    Handle<Text> _gold;
    Handle<Image> _picture;
};

// The daily reward popup: its tiles, the countdown to the next claim and
// the claim button. The countdown follows the wall clock, once a second.
class UIDailyRewardPopup : public Component {
public:
    static constexpr const char* kCloneName = "DailyRewardPopup(Clone)";

    UIDailyRewardPopup(std::unique_ptr<DailyRewardManager> manager, std::function<void()> coinsChanged)
        : manager_(std::move(manager)), coinsChanged_(std::move(coinsChanged)) {}

    DailyRewardManager& manager() { return *manager_; }
    // Colours the tiles and shows the countdown or the claim button.
    void UpdateTiles();
    // The claim button, once a second.
    void OnDailyRewardReceive();

    std::vector<Handle<UIDailyItem>> _poolItem;
    Handle<Text> _timerText;
    ObjectHandle _claimButton;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Tick(RoutineName = "UIDailyRewardPopup.Tick");

    std::unique_ptr<DailyRewardManager> manager_;
    std::function<void()> coinsChanged_;
    daily_ui::PressGuard guard_;
};

}  // namespace crumb
