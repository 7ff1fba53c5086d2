/*
 * Builds a plain screen of level buttons and puts a check for lives between a press and the `play`
 * callback. BuildLevelChooser lays out the canvas, the life bar, the message line and the grid,
 * and hands `play` to a LevelGate. Each button calls LevelGate::Choose, which either runs `play`
 * or writes NoLivesMessage into the message line. A level waiting in Configure::autoPopup takes
 * the same path from LevelGate::Start.
 */
#include "map/LevelChooser.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "model/Configure.h"
#include "progress/Life.h"
#include "progress/Lives.h"
#include "ui/AnimatedButton.h"
#include "ui/UICanvas.h"

#include <string>
#include <utility>

namespace crumb {
namespace {

constexpr const char* kMessageName = "Message";

// Adds up the three configured parts: 0 hours, 30 minutes and 15 seconds give 1815.
float OneLifeSeconds(const Configure& c) {
    return static_cast<float>(c.lifeRecoveryHour * 3600 + c.lifeRecoveryMinute * 60 + c.lifeRecoverySecond);
}

// The chooser's gate in front of `play`: a level starts only with a life
// left; otherwise the message says when the next one comes.
class LevelGate : public Component {
public:
    LevelGate(int levels, std::function<void(int)> play, Handle<Text> message)
        : levels_(levels), play_(std::move(play)), message_(message) {}

    void Choose(int level) {
        const Configure* configure = Configure::instance;
        // Without a Configure the check is skipped and the level goes straight to `play`.
        if (configure && !CanStartLevel(*configure)) {
            const std::string text = NoLivesMessage(*configure);
            if (Text* label = message_.Get()) label->text = text;
            Log().info("Level {} not started: {}", level, text);
            return;
        }
        if (play_) play_(level);
    }

protected:
    // After the first frame's Awake calls, so the life bar has read the lives.
    void Start() override {
        Configure* configure = Configure::instance;
        if (!configure) return;
        // The request is cleared before the range test, so it is used up once; a number outside 1
        // to levels_ is dropped and does not return on the next visit.
        const int asked = std::exchange(configure->autoPopup, 0);
        if (asked >= 1 && asked <= levels_) Choose(asked);
    }

private:
    int levels_;
    std::function<void(int)> play_;
    Handle<Text> message_;
};

void AddLifeBar(Scene& scene, GameObject& canvas) {
    GameObject* bar = scene.CreateObject(Life::kObjectName, &canvas);
    bar->transform().localPosition = {0, 480, 0};
    // The count of lives sits on a heart, the way players read it at a glance.
    AddImage(scene, *bar, "Heart", "UI/Icons/life_heart", {84, 84}, {-120, 0});
    Text& lives = AddText(scene, *bar, "Lives", "", 36, {-120, 2});
    Text& timer = AddText(scene, *bar, "Timer", "", 36, {120, 0});
    Life* life = bar->AddComponent<Life>();
    life->lifeLabel = &lives;
    life->timerLabel = &timer;
}

}  // namespace

std::string NoLivesMessage(const Configure& configure) {
    // The countdown needs the full recovery time as well as the running timer, so both come from
    // the same Configure.
    return "No lives left: next life in " + Life::CountdownText(configure.timer, OneLifeSeconds(configure));
}

void BuildLevelChooser(Scene& scene, int levels, std::function<void(int level)> play) {
    constexpr int kColumns = 5;
    constexpr float kStep = 130.0f;
    GameObject& canvas = FindOrCreateCanvas(scene);
    AddImage(scene, canvas, "Background", "UI/Backgrounds/map", kCanvasReference, {0, 0});
    AddText(scene, canvas, "Title", "Choose a level", 56, {0, 540});
    if (Configure::instance) AddLifeBar(scene, canvas);
    Text& message = AddText(scene, canvas, kMessageName, "", 30, {0, -560});
    LevelGate* gate = canvas.AddComponent<LevelGate>(levels, std::move(play), &message);
    // The listeners keep a handle, so a press after the gate is gone does nothing.
    const Handle<LevelGate> chooser = gate;
    GameObject* grid = scene.CreateObject("Levels", &canvas);
    for (int level = 1; level <= levels; ++level) {
        const int row = (level - 1) / kColumns;
        const int column = (level - 1) % kColumns;
        // The middle column is x = 0 and rows go downwards: level 7 has row 1 and column 1, which
        // puts it at (-130, 270).
        const Vec2 at{(static_cast<float>(column) - 2.0f) * kStep, 400.0f - static_cast<float>(row) * kStep};
        Image& picture = AddImage(scene, *grid, "Level" + std::to_string(level), "UI/Map/level_opened", {110, 110}, at);
        AddText(scene, picture.gameObject(), "Number", std::to_string(level), 40, {0, 0});
        AnimatedButton* button = picture.gameObject().AddComponent<AnimatedButton>();
        button->AddListener([chooser, level] { if (chooser) chooser->Choose(level); });
    }
}

}  // namespace crumb
