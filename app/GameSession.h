#pragma once

#include "app/BoardSounds.h"
#include "engine/HttpClient.h"
#include "engine/HttpPolling.h"
#include "engine/PreferencesSaving.h"

#include <filesystem>
#include <memory>

namespace crumb {

class Game;
class Preferences;
class Scene;
class Settings;

// What lives for the whole run beside the scenes: the save store, the lives
// read back from the preferences, the sound player and the music (scene
// objects kept across scene changes), preference saving, and the one HTTP
// client with its polling. Made after Configure and before the first scene;
// its end saves the lives and the preferences.
class GameSession {
public:
    static constexpr const char* kAudioObjectName = "AudioManager";
    static constexpr const char* kNoticeObjectName = "SaveNotice";

    GameSession(Game& game, const Settings& settings, const std::filesystem::path& dataDirectory);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Every scene builder calls this once it has built: the first scene seeds the sound
    // switches and starts the sound player and the music.
    void OnSceneBuilt(Scene& scene);

    // The platform's background, resume and quit; Quit runs once.
    void Pause();
    void Resume();
    void Quit();

    BoardAudio& boardAudio() { return sounds_; }
    HttpClient& http() { return http_; }

private:
    void StartAudio(Scene& scene);
    void ShowLoadNotice(Scene& scene);

    Game& game_;
    Preferences& store_;
    BoardSounds sounds_;
    HttpClient http_;
    HttpPolling polling_;
    PreferencesSaving saving_;
    bool audioStarted_ = false;
    bool quit_ = false;
};

// A banner at the top of the canvas telling the player what happened to the
// save ("Your progress was restored from a backup"); a touch or a few seconds
// take it away. Nothing is shown for an empty text.
void ShowNoticeBanner(Scene& scene, const std::string& text);

}  // namespace crumb
