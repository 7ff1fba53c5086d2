#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace crumb {

class DailyMission;
class Image;
class Scene;
class Text;

// The short toast of a completed mission, over whatever screen is up. It
// shows the missions' waiting toasts one after the other, 3 s each; when the
// last has gone and all five tasks are done, the sixth mission's toast
// follows. It does not take touches.
class PopupDailyMissionComplete : public Component {
public:
    static constexpr const char* kObjectName = "PopupDailyMissionComplete";
    static constexpr float kShowSeconds = 3.0f;

    explicit PopupDailyMissionComplete(DailyMission& missions) : missions_(&missions) {}

    // Shows the waiting toasts unless they are already showing.
    void CheckShow();
    bool IsShowing() const { return showing_; }
    // The slot being shown, or -1.
    int ShownSlot() const { return shown_; }

    Handle<Image> icon;
    Handle<Text> progressText;
    Handle<Text> description;
    ObjectHandle panel;

private:
    Routine Show(RoutineName = "PopupDailyMissionComplete.Show");
    void Hide();

    DailyMission* missions_;
    bool showing_ = false;
    int shown_ = -1;
};

// The toast of `scene`, made under the canvas when there is none, showing
// what waits. The app points the missions' onToastQueued here.
PopupDailyMissionComplete& ShowMissionToast(Scene& scene, DailyMission& missions);

}  // namespace crumb
