#include "progress/Life.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "model/Configure.h"
#include "progress/DateTimeText.h"
#include "progress/Lives.h"
#include "progress/PreferenceKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace crumb {

Life::Life(Configure* configure, Preferences* store) : configure_(configure), store_(store) {}

void Life::Awake() {
    if (!configure_) configure_ = Configure::instance;
    if (!store_) store_ = &GamePreferences();
    if (!configure_) {
        Log().error("Life: no Configure; the life bar stays empty");
        SetEnabled(false);
        return;
    }
    Configure& c = *configure_;
    if (!store_->HasKey(pref::string_life)) {
        c.life = c.maxLife;
        ShowLife();
        timerText = fmt::format("{}/{}", c.life, c.life);
    }
    // A timer of 0 means no countdown was carried over from earlier in this
    // run, so the stored state is the one to continue.
    if (c.timer == 0.0f) LoadLifeInfo(c, *store_);
    oneLifeRecoveryTime = static_cast<float>(c.lifeRecoveryHour * 60 * 60 + c.lifeRecoveryMinute * 60 +
                                             c.lifeRecoverySecond);
}

void Life::Update() { Frame(scene().time().deltaTime()); }

void Life::OnDestroy() {
    if (!Ready()) return;
    // From here the countdown stands still until the map counts again; the
    // store is brought up to date too, so that a later reload of it (the next
    // life bar, a restart) continues from this moment and not an older one.
    configure_->exitDateTime = NowText(CurrentWallClock());
    SaveLifeInfo(*configure_, *store_, CurrentWallClock(), false);
}

void Life::Frame(float deltaTime) {
    if (!Ready()) return;
    Configure& c = *configure_;
    if (!runTimer && c.life < c.maxLife && CheckRecoveryTime()) runTimer = true;
    if (runTimer) CalculateTimer(deltaTime);
    if (c.life < c.maxLife) {
        ShowCountdown();
    } else {
        ShowFull();
        runTimer = false;
        c.timer = 0.0f;
    }
}

void Life::AddLife(int life) {
    if (!Ready()) return;
    Configure& c = *configure_;
    c.life = std::clamp(c.life + std::max(life, 0), 0, std::max(c.maxLife, 0));
    ShowLife();
}

void Life::ReduceLife() {
    if (!Ready()) return;
    Configure& c = *configure_;
    c.life = std::max(c.life - 1, 0);
    ShowLife();
    c.exitDateTime = NowText(CurrentWallClock());
}

bool Life::CheckRecoveryTime() {
    if (!Ready()) return false;
    Configure& c = *configure_;
    const double elapsed = SecondsSinceExit(CurrentWallClock());
    const double allMissing = static_cast<double>(oneLifeRecoveryTime) * (c.maxLife - c.life);
    if (elapsed > allMissing) {
        c.life = c.maxLife;
        ShowLife();
        c.timer = 0.0f;
        return false;
    }
    CalculateTimer(static_cast<float>(elapsed));
    return true;
}

void Life::CalculateTimer(float time) {
    if (!Ready()) return;
    Configure& c = *configure_;
    const double R = oneLifeRecoveryTime;
    const double e = std::max(static_cast<double>(time), 0.0);  // time never runs backwards here
    if (R <= 0.0) {  // no recovery time set: lives come back at once
        AddLife(c.maxLife);
        c.timer = 0.0f;
        return;
    }
    // No countdown runs yet (a life was just taken, or one ended exactly):
    // a new one starts at the moment counted from, however long ago that was.
    // Taking an empty timer for a life already due would hand out a life.
    if (c.timer <= 0.0f) c.timer = static_cast<float>(R);
    const double T = c.timer;
    if (T > e) {
        c.timer = static_cast<float>(T - e);
        ShowLife();
        return;
    }
    if (e < 1.0) {
        AddLife(1);
        c.timer = static_cast<float>(R);
        return;
    }
    // The running countdown ends after T seconds and brings one life; each
    // whole recovery time after that brings another, and the rest of the
    // elapsed time is already spent of the next countdown.
    const double afterFirst = e - T;
    const double further = std::floor(afterFirst / R);
    AddLife(1 + static_cast<int>(std::min(further, static_cast<double>(std::max(c.maxLife, 0)))));
    c.timer = static_cast<float>(R - std::fmod(afterFirst, R));
}

void Life::ReloadAfterBackground() {
    if (!Ready()) return;
    LoadLifeInfo(*configure_, *store_);
    runTimer = false;
}

double Life::SecondsSinceExit(const WallClock& clock) {
    Configure& c = *configure_;
    if (!IsEmptyDateTime(c.exitDateTime) && !ParseDateTime(c.exitDateTime)) {
        Log().warn("Life: the stored exit time \"{}\" is not a date; counting from now", c.exitDateTime);
        c.exitDateTime = std::string(kEmptyDateTime);
    }
    if (IsEmptyDateTime(c.exitDateTime)) c.exitDateTime = NowText(clock);
    const double elapsed = SecondsSince(c.exitDateTime, clock).value_or(0.0);
    if (elapsed < 0.0) {
        Log().warn("Life: the clock stands before the exit time {}; no time credited", c.exitDateTime);
        return 0.0;
    }
    return elapsed;
}

void Life::ShowLife() {
    lifeText = std::to_string(configure_->life);
    if (Text* label = lifeLabel.Get()) label->text = lifeText;
}

void Life::ShowFull() {
    ShowLife();
    timerText = fmt::format("{}/{}", configure_->life, configure_->life);
    if (Text* label = timerLabel.Get()) label->text = timerText;
}

void Life::ShowCountdown() {
    timerText = CountdownText(configure_->timer, oneLifeRecoveryTime);
    if (Text* label = timerLabel.Get()) label->text = timerText;
}

std::string Life::CountdownText(float timer, float oneLifeRecoveryTime) {
    const double t = std::max(static_cast<double>(timer), 0.0);
    const double h = std::floor(t / 3600);
    const double m = std::floor((t - h * 3600) / 60);
    const double s = std::floor(t - h * 3600 - m * 60);
    const auto whole = [](double v) { return static_cast<long long>(v); };
    if (oneLifeRecoveryTime >= 3600.0f) return fmt::format("{:02}:{:02}:{:02}", whole(h), whole(m), whole(s));
    // Under an hour a life never needs the hours, and minutes carry them if
    // a setting ever lets the countdown run past sixty.
    return fmt::format("{:02}:{:02}", whole(h * 60 + m), whole(s));
}

void Life::OnApplicationPause(Scene& scene) {
    Configure* configure = Configure::instance;
    if (!configure) return;
    bool counting = false;
    if (GameObject* bar = scene.Find(kObjectName))
        if (Life* life = bar->GetComponent<Life>()) counting = life->runTimer;
    SaveLifeInfo(*configure, GamePreferences(), CurrentWallClock(), counting);
}

void Life::OnApplicationResume(Scene& scene) {
    if (GameObject* bar = scene.Find(kObjectName))
        if (Life* life = bar->GetComponent<Life>()) life->ReloadAfterBackground();
}

void Life::OnApplicationQuit(Scene& scene) {
    if (Configure* c = Configure::instance)
        Log().info("Configure: On application quit / Exit date time: {} / Life: {} / Timer: {}",
                   NowText(CurrentWallClock()), c->life, c->timer);
    OnApplicationPause(scene);
}

}  // namespace crumb
