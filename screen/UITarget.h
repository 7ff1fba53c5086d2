#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "model/Kinds.h"

#include <array>
#include <string>

namespace crumb {

class LevelLoader;

struct UITargetSlot {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int amount = 0;
    int color = 0;
};

// The target panel: up to four icons with the count still missing, and a
// tick once a slot is done. The count lives only as the label's text.
class UITarget : public Component {
public:
    explicit UITarget(std::array<UITargetSlot, 4> slots = {}) : slots_(slots) {}
    static std::array<UITargetSlot, 4> SlotsOf(const LevelLoader& level);

    Handle<Image> target1;
    Handle<Text> target1Amount;
    Handle<Image> target1Tick;
    Handle<Image> target2;
    Handle<Text> target2Amount;
    Handle<Image> target2Tick;
    Handle<Image> target3;
    Handle<Text> target3Amount;
    Handle<Image> target3Tick;
    Handle<Image> target4;
    Handle<Text> target4Amount;
    Handle<Image> target4Tick;

    // Slot 1..4; any other number does nothing.
    void UpdateTargetAmount(int target);

    // The icon's resource and scale for a target kind (scale 0: unchanged);
    // an empty path for kinds and colours that have no icon.
    struct Icon {
        std::string path;
        float scale = 0.0f;
    };
    static Icon IconFor(TARGET_TYPE type, int color);

protected:
    void Awake() override;

private:
    struct Slot {
        Handle<Image>* icon;
        Handle<Text>* amount;
        Handle<Image>* tick;
    };
    Slot SlotAt(int target);

    std::array<UITargetSlot, 4> slots_;
};

}  // namespace crumb
