#pragma once

#include "board/BoardServices.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/Kinds.h"

#include <array>
#include <memory>

namespace crumb {

class AnimatedButton;
class Board;
class Booster;
class GameObject;
class Image;
class Text;

// The booster bar at the foot of the play screen: five buttons under the
// canvas object "BoosterBar", each with its stock, the mark shown while its
// booster is active, and a lock over the slots the level has not reached.
// The component lives on the board's object, so the bar's rules (Booster) go
// before the board they act on; the pictures live on the canvas, so the touch
// router hands presses to the buttons.
class UIBoosterBar : public Component, public BoosterBarView {
public:
    static constexpr const char* kObjectName = "BoosterBar";
    // Canvas y of the bar's centre (the canvas is 1280 high, y up).
    static constexpr float kBarY = -552.0f;

    UIBoosterBar(Board* board, BoardPopups* popups);
    ~UIBoosterBar() override;

    Booster* booster() const { return booster_.get(); }
    GameObject* ButtonObject(BOOSTER_TYPE type) const;
    const Text* AmountText(BOOSTER_TYPE type) const;
    const GameObject* ActiveMark(BOOSTER_TYPE type) const;

    // What a button's press does once its press animation has played.
    void Press(BOOSTER_TYPE type);

    void ShowButton(BOOSTER_TYPE type, bool shown) override;
    void ShowActiveMark(BOOSTER_TYPE type, bool shown) override;
    void SetInteractable(BOOSTER_TYPE type, bool interactable) override;
    void ShowAmount(BOOSTER_TYPE type, int amount) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Slot {
        Handle<AnimatedButton> button;
        Handle<Image> icon;
        ObjectHandle active;
        ObjectHandle lock;
        ObjectHandle badge;
        ObjectHandle plus;
        Handle<Text> amount;
    };
    void Build();
    void BuildSlot(GameObject& bar, int index);
    Slot* SlotOf(BOOSTER_TYPE type);
    const Slot* SlotOf(BOOSTER_TYPE type) const;
    void ShowBarIfUsed();

    Board* board_ = nullptr;
    BoardPopups* popups_ = nullptr;
    std::unique_ptr<Booster> booster_;
    ObjectHandle bar_;
    std::array<Slot, 5> slots_{};
};

}  // namespace crumb
