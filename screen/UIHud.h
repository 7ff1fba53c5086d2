#pragma once

#include "board/BoardServices.h"
#include "engine/Handle.h"
#include "screen/UITarget.h"
#include "screen/UITop.h"

#include <string_view>

namespace crumb {

class Game;
class Scene;

// The level screen as the board calls it: the top bar and the target panel.
class UIHud : public BoardHud {
public:
    UIHud(Game& game, Handle<UITop> top, Handle<UITarget> targets) : game_(game), top_(top), targets_(targets) {}

    void DecreaseMoves(bool effect) override;
    void Set5Moves() override;
    void UpdateScoreAmount(int score) override;
    void UpdateProgressBar(int score) override;
    void UpdateTargetAmount(int target) override;
    Vec3 TargetIconPosition(int slot) const override;

private:
    Game& game_;
    Handle<UITop> top_;
    Handle<UITarget> targets_;
};

// The board's popups, opened from "Prefabs/PlayScene/Popup/" + name under the
// canvas and closed by their "(Clone)" name.
class UIPopups : public BoardPopups {
public:
    static constexpr const char* kFolder = "Prefabs/PlayScene/Popup/";

    explicit UIPopups(Scene& scene) : scene_(scene) {}
    void Open(std::string_view popup) override;
    void Close(std::string_view cloneName) override;
    // Open from the moment it is made until its closing has removed it.
    bool IsOpen(std::string_view cloneName) const override;

private:
    Scene& scene_;
};

}  // namespace crumb
