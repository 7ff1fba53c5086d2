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
class SdlAudioPlayer : public AudioPlayer {
public:
    static constexpr int kChannels = 16;

    explicit SdlAudioPlayer(std::filesystem::path assetRoot);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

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
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, ChunkPtr, std::less<>> chunks_;
    std::set<std::string, std::less<>> reported_;
    MusicPtr music_;
};

}  // namespace crumb
