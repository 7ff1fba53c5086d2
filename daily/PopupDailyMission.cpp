/*
 * Fills the mission rows from DailyMission and passes claims back to it. Opening the popup
 * rechecks the sixth mission before the rows are drawn. Set stores the slot a row stands for, and
 * the button refresh and the click handler read it later, so Set has to come first. Progress and
 * claim state stay in the missions object; a row only mirrors them.
 */
#include "daily/PopupDailyMission.h"

#include "daily/DailyMission.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace crumb {

ScrollItemDailyMission::Description ScrollItemDailyMission::DescriptionFor(std::string_view text) {
    // Fewer than two breaks means at most two lines, which fit at the normal size. A text that
    // needs three lines at 20 is wrapped afresh from the original at 22.
    std::string lines = daily_ui::WrapWords(text, 20);
    if (std::count(lines.begin(), lines.end(), '\n') < 2) return {std::move(lines), kFontSize};
    return {daily_ui::WrapWords(text, 22), kSmallFontSize};
}

void ScrollItemDailyMission::Set(int idx, int /*line*/) {
    mIDX = idx;
    const DailyMission& m = *missions_;
    if (Image* picture = icon.Get()) picture->picture = daily_ui::MissionIcon(scene(), m.GetMissionType(idx));
    const int progress = m.GetProgress(idx);
    // A count of zero must not reach the division below, so it gets the sliver too; 3 of 4 fills
    // 0.75.
    const int count = m.GetMissionNum(idx);
    if (Text* text = mTextProgress.Get()) text->text = fmt::format("{}/{}", progress, count);
    // An empty bar still shows a sliver, so it reads as a bar.
    if (Image* bar = fillbarProgress.Get())
        bar->SetFillAmount(progress > 0 && count > 0 ? static_cast<float>(progress) / count : 0.1f);
    if (Text* text = mTextDescription.Get()) {
        Description shown = DescriptionFor(m.GetDescription(idx));
        text->text = std::move(shown.text);
        text->fontSize = shown.fontSize;
        text->transform().localPosition.y = shown.fontSize == kFontSize ? kDescriptionY : kSmallDescriptionY;
    }
    if (Image* picture = mImageRewardIcon.Get()) picture->picture = daily_ui::RewardIcon(m.GetRewardType(idx));
    if (Text* text = mTextRewardNum.Get()) text->text = fmt::format("x{}", m.GetRewardNum(idx));
    RefreshButton();
}

void ScrollItemDailyMission::RefreshButton() {
    const bool complete = missions_->IsComplete(mIDX);
    const bool claimed = missions_->IsReward(mIDX);
    // Unfinished gives {true, false, false}, complete but unclaimed {true, true, false}, and
    // claimed {false, false, true}.
    const bool shown[] = {!(complete && claimed), complete && !claimed, complete && claimed};
    for (std::size_t i = 0; i < mButtonStates.size(); ++i)
        if (GameObject* state = mButtonStates[i].Get()) state->SetActive(shown[i]);
}

void ScrollItemDailyMission::OnClick() {
    // The guard is asked last, so a press on a row that cannot be claimed does not use it up.
    if (!missions_->IsComplete(mIDX) || missions_->IsReward(mIDX) || !guard_.Pass(*this)) return;
    daily_ui::ClickSound();
    if (missions_->Claim(mIDX) && claimed_) claimed_();
    RefreshButton();
}

void PopupDailyMission::Awake() {
    int idx = -1;
    // Runs before RefreshRows so that row six shows its result; the slot it reports is not needed
    // here.
    missions_->CheckMissionClearAll(idx);
    RefreshRows();
    if (missions_->IsNew()) {
        missions_->SetIsNew(false);
        missions_->Save();
    }
}

void PopupDailyMission::RefreshRows() {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (ScrollItemDailyMission* row = rows[i].Get()) row->Set(static_cast<int>(i));
}

}  // namespace crumb
