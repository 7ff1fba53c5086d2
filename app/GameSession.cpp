/*
 * Sets up and ends what outlasts a single scene: the save data, the lives, the polling and
 * preference-saving frame systems, and the sound. The constructor does what needs no scene, while
 * sound waits for the first OnSceneBuilt because its players are components on scene objects. Quit
 * may be called ahead of the destructor, while the scene the lives are saved from still stands.
 */
#include "app/GameSession.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "model/Configure.h"
#include "progress/AudioManager.h"
#include "progress/BackgroundMusic.h"
#include "progress/GameData.h"
#include "progress/Life.h"
#include "progress/Lives.h"
#include "progress/PreferenceKeys.h"
#include "ui/AnimatedButton.h"
#include "ui/UICanvas.h"

#include <string>

namespace crumb {
namespace {

constexpr float kNoticeSeconds = 6.0f;

// Takes the banner away after a while, so a player who never touches it
// still gets the screen back.
class NoticeTimeout : public Component {
protected:
    void Start() override { StartRoutine(Expire()); }

private:
    Routine Expire(RoutineName = "SaveNotice.Expire") {
        co_await WaitSeconds(kNoticeSeconds);
        Destroy(&gameObject());
    }
};

}  // namespace

void ShowNoticeBanner(Scene& scene, const std::string& text) {
    if (text.empty()) return;
    GameObject& canvas = FindOrCreateCanvas(scene);
    Image& panel = AddImage(scene, canvas, GameSession::kNoticeObjectName, "UI/Buttons/wide_blue", {680, 140}, {0, 430});
    AddText(scene, panel.gameObject(), "Text", text, 28, {0, 4});
    GameObject* banner = &panel.gameObject();
    // The listener keeps a handle and checks it, because the timeout can destroy the banner as
    // well.
    panel.gameObject().AddComponent<AnimatedButton>()->AddListener([banner = ObjectHandle(banner)] {
        if (GameObject* object = banner.Get()) Destroy(object);
    });
    panel.gameObject().AddComponent<NoticeTimeout>();
    Log().info("Save notice shown: {}", text);
}

GameSession::GameSession(Game& game, const Settings& settings, const std::filesystem::path& dataDirectory)
    : game_(game), store_(GamePreferences()), polling_(http_), saving_(store_) {
    GameData::Create(dataDirectory, settings);
    // Without a Configure the stored lives are not read.
    if (Configure* configure = Configure::instance) LoadLifeInfo(*configure, store_);
    game_.AddSystem(polling_, FramePhase::Input);
    game_.AddSystem(saving_, FramePhase::Late);
}

GameSession::~GameSession() {
    // Does nothing if Quit has already run; otherwise the save happens here, before GameData goes.
    Quit();
    // Both systems are members of this object, so the game has to let go of them before they are
    // destroyed.
    game_.RemoveSystem(saving_);
    game_.RemoveSystem(polling_);
    GameData::Destroy();
}

void GameSession::OnSceneBuilt(Scene& scene) {
    if (!audioStarted_) StartAudio(scene);
    ShowLoadNotice(scene);
}

void GameSession::StartAudio(Scene& scene) {
    audioStarted_ = true;
    // Before the music reads its switch, so a first start plays it.
    SeedSoundSwitches(store_);
    AudioPlayer& player = game_.backend().Audio();
    scene.CreateObject(kAudioObjectName)->AddComponent<AudioManager>(player, &store_);
    scene.CreateObject(BackgroundMusic::kObjectName)->AddComponent<BackgroundMusic>(player, &store_);
}

void GameSession::ShowLoadNotice(Scene& scene) {
    GameData* data = GameData::instance;
    if (!data || data->LoadNotice().kind == LoadNoticeKind::None) return;
    ShowNoticeBanner(scene, data->LoadNotice().text);
    // Cleared once shown, so the next scene built does not show the same notice again.
    data->ClearLoadNotice();
}

void GameSession::Pause() { Life::OnApplicationPause(game_.scene()); }

void GameSession::Resume() { Life::OnApplicationResume(game_.scene()); }

void GameSession::Quit() {
    if (quit_) return;
    quit_ = true;
    Life::OnApplicationQuit(game_.scene());
    // Comes after the life handler, so any preference changed there is written too.
    store_.SaveIfDirty();
}

}  // namespace crumb
