#pragma once

#include "engine/AudioPlayer.h"
#include "engine/sdl/SdlHandles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace crumb {

// Sound through SDL_mixer. Clips are named by the sound manifest
// (<asset root>/Sounds/sounds.json: clip name -> file beside it) and loaded on
// first use; the music clip is streamed from its file. When no audio device
// can be opened the player stays silent, logging that once, and the game
// plays on: every request is still accepted.
//
// A window opens the device only once its first frame is shown (Later):
// the player sees the game sooner, and hears nothing it would have heard
// before it. Music asked for until then starts as the device opens; clips
// asked for until then are not played.
class SdlAudioPlayer : public AudioPlayer {
public:
    static constexpr int kChannels = 16;
    enum class Opening { Now, Later };

    explicit SdlAudioPlayer(std::filesystem::path assetRoot, Opening opening = Opening::Now);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // Opens the device (once; later calls do nothing) and starts the music
    // asked for meanwhile.
    void Open();
    bool opened() const { return opened_; }
    // The clips the manifest names.
    std::size_t clipCount() const { return files_.size(); }

protected:
    void OnPlayOnce(std::string_view clip, float volume) override;
    void OnPlayMusic(std::string_view clip, float volume) override;
    void OnStopMusic() override;
    void OnMusicVolume(float volume) override;

private:
    void ReadManifest();
    Mix_Chunk* Chunk(std::string_view clip);
    const std::filesystem::path* File(std::string_view clip);

    std::filesystem::path soundDir_;
    bool opened_ = false;
    bool tried_ = false;  // to open the device
    // The music asked for before the device opened, and its volume.
    std::string waitingMusic_;
    float waitingVolume_ = 1.0f;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, ChunkPtr, std::less<>> chunks_;
    std::set<std::string, std::less<>> reported_;
    MusicPtr music_;
};

}  // namespace crumb
