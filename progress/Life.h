#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Text.h"

#include <string>

namespace crumb {

class Configure;
class Preferences;
class Scene;
class WallClock;

// The map's life bar (on the object named "LifeBar"): shows the lives and the
// countdown to the next one, and credits the wall-clock time that passed while
// the map was not counting (a level, the background, a closed game).
//
// States: full (no countdown, `timer` 0, the count shown twice), waiting (lives
// missing, the next frame credits the time since `exitDateTime`) and counting
// (`runTimer`: `timer` falls by the frame time).
class Life : public Component {
public:
    static constexpr const char* kObjectName = "LifeBar";

    // Null arguments mean the game's own Configure and preference store.
    explicit Life(Configure* configure = nullptr, Preferences* store = nullptr);

    void AddLife(int life);
    void ReduceLife();
    // Credits the time since `exitDateTime`: false when that filled all lives,
    // true when a countdown goes on.
    bool CheckRecoveryTime();
    // Moves the countdown on by `time` seconds and grants the lives due.
    void CalculateTimer(float time);
    // One frame of the bar; Update calls it with the frame's game time.
    void Frame(float deltaTime);
    // Back from the background: the store's values replace the ones in memory
    // and the next frame credits the time spent away.
    void ReloadAfterBackground();

    float oneLifeRecoveryTime = 0.0f;
    bool runTimer = false;
    std::string lifeText;
    std::string timerText;
    // Labels the texts are copied to, when the map gives them.
    Handle<Text> lifeLabel;
    Handle<Text> timerLabel;

    // The app's hooks for the game going to the background, coming back and
    // quitting; they find the life bar in `scene` if there is one.
    static void OnApplicationPause(Scene& scene);
    static void OnApplicationResume(Scene& scene);
    static void OnApplicationQuit(Scene& scene);

    // The "mm:ss" or "hh:mm:ss" text of a countdown: hours are shown when one
    // life takes an hour or more.
    static std::string CountdownText(float timer, float oneLifeRecoveryTime);

protected:
    bool WantsUpdate() const override { return true; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Ready() const { return configure_ != nullptr; }
    void ShowLife();
    void ShowFull();
    void ShowCountdown();
    void LoadFromStore();
    // The exit moment as seconds ago; an empty or unreadable one becomes now.
    double SecondsSinceExit(const WallClock& clock);

    Configure* configure_;
    Preferences* store_;
};

}  // namespace crumb
