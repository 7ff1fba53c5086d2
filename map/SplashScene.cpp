/*
 * Builds the first screen and takes the player from it to the map, either directly by a tap or
 * through a social login. BuildSplashScene creates the component first and then the buttons, whose
 * listeners reach it through a handle. A tap loads the map at once; a successful login stores the
 * id, starts the transition and loads the map after the score exchange or its time limit. leaving_
 * is set once either way is taken and blocks the other, while waitingForLogin_ marks the one login
 * whose answer is still wanted.
 */
#include "map/SplashScene.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"
#include "map/MapScene.h"
#include "map/MapWidgets.h"
#include "model/Configure.h"
#include "model/Services.h"
#include "model/UISocial.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"
#include "ui/AnimatedButton.h"
#include "ui/TopPopup.h"
#include "ui/TouchRouter.h"
#include "ui/Transition.h"
#include "ui/UICanvas.h"

namespace crumb {
namespace {

constexpr float kFadeSeconds = 1.0f;

}  // namespace

SplashScene::SplashScene(std::unique_ptr<TouchRouter> router, std::function<void()> quit, UISocial* social)
    : router_(std::move(router)), quit_(std::move(quit)), social_(social) {}

SplashScene::~SplashScene() = default;

void SplashScene::Awake() {
    // The network object is passed in from outside and may be initialised already, in which case
    // it is left alone.
    if (!social_ || social_->IsInitialized()) return;
    social_->Initialize([](bool ok) {
        if (!ok) Log().error("Failed to Initialize the Facebook SDK");
    });
}

void SplashScene::Start() {
    const GameData* data = GameData::instance;
    const bool loggedIn = data && !data->getFacebookID().empty();
    // No social network on this platform: no login to offer.
    if (GameObject* button = fbLoginBtn.Get(); button && (loggedIn || !social_)) button->SetActive(false);
    // The badge advertises the first-login coins, so it goes once the key for that bonus exists,
    // even if the player has logged out since.
    if (GameObject* badge = bonusCoin.Get(); badge && GamePreferences().HasKey(pref::first_time_fb_login))
        badge->SetActive(false);
}

// Registration follows enabling and disabling, so the back key reaches this screen only while it
// is enabled.
void SplashScene::OnEnable() {
    if (Game* game = scene().game()) game->input().AddBackListener(*this);
}

void SplashScene::OnDisable() {
    if (Game* game = scene().game()) game->input().RemoveBackListener(*this);
}

bool SplashScene::OnBack() {
    // One press does one thing: if a popup was closed, the game stays open and it takes another
    // press to quit. True is returned in both cases.
    if (CloseTopPopup(scene())) return true;
    Log().info("Back on the first screen: the game closes");
    if (quit_) quit_();
    return true;
}

void SplashScene::TouchStartClick() {
    // The background and the Play button both call this, so a second tap during the fade must not
    // start another load.
    if (leaving_) return;
    leaving_ = true;
    MapClickSound();
    Transition::LoadLevel(scene(), kMapScene, kFadeSeconds, Color::Black(), true);
}

void SplashScene::FBLoginClick() {
    MapClickSound();
    // A press is ignored while a login is pending or the screen is already being left.
    if (!social_ || leaving_ || waitingForLogin_) return;
    waitingForLogin_ = true;
    // The timeout is started before the prompt, so that loginTimeout_ is valid even if the answer
    // comes back inside PromptForLogin.
    loginTimeout_ = StartRoutine(LoginTimeout());
    const Handle<SplashScene> self = this;
    social_->PromptForLogin([self](const UISocialLoginResult& result) {
        if (SplashScene* splash = self.Get()) splash->OnLoginComplete(result.loggedIn, result.userId, result.error);
    });
}

// A login that never answers must not hold the screen: after a while the
// player is told, and may try again or start without it.
Routine SplashScene::LoginTimeout(RoutineName) {
    co_await WaitSeconds(kLoginSeconds);
    // A question the login asks (a popup in front) waits for the player.
    while (waitingForLogin_ && TopPopup(scene())) co_await WaitSeconds(0.5f);
    // The flag is checked again because the login may have been answered during the waits; the
    // toast would then be wrong.
    if (!waitingForLogin_) co_return;
    waitingForLogin_ = false;
    ShowToast(scene(), "The login did not answer; tap to play without it");
}

void SplashScene::OnLoginComplete(bool loggedIn, const std::string& userId, const std::string& error) {
    // An answer that comes after the timeout has given up, or after a tap has started the map, is
    // dropped: its id is not stored and no second load begins.
    if (!waitingForLogin_ || leaving_) return;
    waitingForLogin_ = false;
    // Without this the old timeout would keep running and could cut short a later attempt made
    // after a failed login.
    StopRoutine(loginTimeout_);
    if (!loggedIn) {
        ShowToast(scene(), LoginOutcomeText(error));
        return;
    }
    GameData* data = GameData::instance;
    // A failed save is only logged, and the player still goes on to the map.
    if (data && !data->setFacebookID(userId)) Log().error("The social id could not be saved");
    leaving_ = true;
    // The screen stays covered while the results are exchanged, then the map
    // loads (and pays the first-login coins).
    Transition::LoadLevel(scene(), kMapScene, kFadeSeconds, Color::Black(), false);
    StartRoutine(SyncThenMap());
}

Routine SplashScene::SyncThenMap(RoutineName) {
    const Handle<SplashScene> self = this;
    // Without a network synced_ stays false, so the loop below runs to its limit before the map
    // opens.
    if (social_)
        social_->SynchronizeScore([self] {
            if (SplashScene* splash = self.Get()) splash->synced_ = true;
        });
    // The map is loaded no sooner than half the fade, 0.5 s, after the transition starts, even
    // when the scores are exchanged at once.
    co_await WaitSeconds(kFadeSeconds * 0.5f);
    float waited = 0.0f;
    // Polls every 0.1 s up to kSyncSeconds. With the 0.5 s before it, the map opens after about
    // 5.5 s at the latest.
    while (!synced_ && waited < kSyncSeconds) {
        co_await WaitSeconds(0.1f);
        waited += 0.1f;
    }
    if (!synced_) Log().warn("The score synchronisation did not end in {} s; the map opens without it", kSyncSeconds);
    if (Game* game = scene().game()) game->scenes().LoadScene(kMapScene);
}

void BuildSplashScene(Scene& scene, const Services* services, std::function<void()> quit) {
    Game* game = scene.game();
    if (!game) return;
    GameObject& canvas = AddFittedCanvas(scene);
    // Half the visible height in canvas units. The background is at least 1280 high and grows on
    // taller screens: a half of 700 gives 1400.
    const float half = VisibleCanvasHalfHeight(*game);
    // The component takes ownership of the router below, so it lives as long as the splash object
    // does.
    auto router = std::make_unique<TouchRouter>(*game);
    router->Attach();
    GameObject* root = scene.CreateObject(SplashScene::kObjectName);
    SplashScene* splash =
        root->AddComponent<SplashScene>(std::move(router), std::move(quit), services ? services->social : nullptr);
    // The listeners hold a handle instead of the raw pointer, so a press after the component is
    // gone does nothing.
    const Handle<SplashScene> self = splash;

    // The whole screen is the start button; the login button lies over it.
    AnimatedButton& background = AddButton(scene, canvas, "Background", "UI/Splash/background",
                                           {720, std::max(1280.0f, 2 * half)}, {0, 0});
    background.AddListener([self] { if (self) self->TouchStartClick(); });
    AddImage(scene, canvas, "Logo", "UI/Splash/logo", {620, 330}, {0, 330});
    Outlined(AddText(scene, canvas, "Title", "Crumbellia", 96, {0, 352}, kMapCream), 6.0f).font = "DejaVuSans-Bold";
    Outlined(AddText(scene, canvas, "Subtitle", "a sweet match-3 adventure", 32, {0, 250}, kMapCream));

    AddImage(scene, canvas, "Cake", "Cakes/cake_1_4", {330, 330}, {0, 20});

    AnimatedButton& play = AddButton(scene, canvas, "PlayButton", "UI/Buttons/wide_green", {380, 130}, {0, -250});
    AddLabel(scene, play.gameObject(), "Play", 54);
    play.AddListener([self] { if (self) self->TouchStartClick(); });
    game->tweens().Start(Tween::ScaleTo(&play.gameObject(), {1.06f, 1.06f, 1}, 0.8f)
                             .Ease("easeInOutQuad")
                             .Loop(LoopType::PingPong)
                             .Name("PlayPulse"));
    Outlined(AddText(scene, canvas, "Hint", "Tap anywhere to start", 30, {0, -350}, kMapCream), 4.0f);

    AnimatedButton& login = AddButton(scene, canvas, "LoginButton", "UI/Buttons/wide_blue", {380, 110}, {0, -470});
    AddLabel(scene, login.gameObject(), "Log In", 40);
    login.AddListener([self] { if (self) self->FBLoginClick(); });
    // Start hides the button through this handle and skips an unset one, so the handle must be set
    // before Start runs. The same holds for bonusCoin below.
    splash->fbLoginBtn = &login.gameObject();
    Image& badge = AddImage(scene, login.gameObject(), "BonusCoin", "UI/Splash/badge", {130, 130}, {190, 40});
    // The badge shows the same configured amount that ShopManager pays for the first login.
    const int bonus = Configure::instance ? Configure::instance->FBLoginCoin : 0;
    Outlined(AddText(scene, badge.gameObject(), "Amount", "+" + std::to_string(bonus), 34, {0, 4}));
    splash->bonusCoin = &badge.gameObject();
    Log().info("Splash shown");
}

}  // namespace crumb
