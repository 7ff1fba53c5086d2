#pragma once

#include "board/BoardServices.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string_view>

namespace crumb {

class Board;

// The tutorial of a scene: shows the level's steps one after another as the
// board asks, restricts nothing itself (the board allows only the taught
// swap while a step of the first levels shows) and ends when the level's
// steps are done, the player skips, or the level was won before.
//
// It is the board's tutorial service; the first one made is `instance`.
class UIHelp : public Component, public Help {
public:
    static UIHelp* instance;

    // `level` is the level played; `openedLevel` the player's furthest.
    UIHelp(int level, int openedLevel, bool onMap = false) : onMap(onMap), level_(level), openedLevel_(openedLevel) {}
    ~UIHelp() override;

    ObjectHandle current;  // the step on screen
    bool onMap = false;

    void Show() override;
    void Hide() override;
    void HideOnSwapBack() override;
    void AttachToBoosterBar(int position) override { boosterSlot_ = position; }
    void ShowSecondStep(std::string_view prefab, std::string_view name) override;
    // The map's begin-booster steps, when it opens a level's popup.
    void ShowOnMap(int popupLevel);
    // The map scene's tutorial, on its canvas, for a player whose furthest
    // level is `openedLevel`.
    static UIHelp* AddToMap(Scene& scene, int openedLevel);
    void SelfDisactive();

    // Makes the step object `accessor` under this one and sets `step`.
    void ShowStep(std::string_view accessor, int nextStep);
    // The same for a step that may teach a swap: a swap the pieces on the
    // board cannot make would leave the player with no allowed move, so such
    // a step is dropped (logged) and the tutorial ends. False then.
    bool ShowStepIfPlayable(std::string_view accessor, int nextStep);
    // How many steps were dropped so, since the scene began.
    int droppedSteps = 0;

    // Whether the level has a tutorial at all.
    static bool TeachesLevel(int level);
    // Whether swapping the pieces of two cells lines up three or fires two
    // special pieces: a taught swap that does neither would leave the player
    // with no allowed move.
    static bool SwapWorks(const Board& board, int cellA, int cellB);

protected:
    void Awake() override;
    // On the map a step belongs to the level popup: it goes when the popup does.
    void Update() override;

private:
    void SetActive(bool shown);
    const char* StepAfter(int atStep) const;

    int level_;
    int openedLevel_;
    int boosterSlot_ = -1;
};

}  // namespace crumb
