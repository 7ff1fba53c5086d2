#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"

#include <functional>
#include <memory>

namespace crumb {

class Scene;
class TouchRouter;
class UISocial;
struct Services;

inline constexpr const char* kSplashScene = "Splash";

// The first screen: the title, "tap to start" and the social login with the
// coins its first use pays. Nothing here waits for the network: a login
// that does not answer leaves the screen as it was, and a synchronisation
// that does not end in `kSyncSeconds` goes on to the map all the same.
class SplashScene : public Component, public BackListener {
public:
    static constexpr const char* kObjectName = "SplashScene";
    static constexpr float kLoginSeconds = 10.0f;
    static constexpr float kSyncSeconds = 5.0f;

    SplashScene(std::unique_ptr<TouchRouter> router, std::function<void()> quit, UISocial* social);
    ~SplashScene() override;

    ObjectHandle fbLoginBtn;
    ObjectHandle bonusCoin;

    void TouchStartClick();
    void FBLoginClick();

    // The back key closes the popup on top, or else leaves the game.
    bool OnBack() override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoginComplete(bool loggedIn, const std::string& userId, const std::string& error);
    Routine LoginTimeout(RoutineName = "SplashScene.LoginTimeout");
    Routine SyncThenMap(RoutineName = "SplashScene.SyncThenMap");

    std::unique_ptr<TouchRouter> router_;
    std::function<void()> quit_;
    UISocial* social_;
    bool leaving_ = false;
    bool waitingForLogin_ = false;
    bool synced_ = false;
    RoutineHandle loginTimeout_;
};

// `services` gives the social network (null, or none in it: no login offered).
void BuildSplashScene(Scene& scene, const Services* services, std::function<void()> quit);

}  // namespace crumb
