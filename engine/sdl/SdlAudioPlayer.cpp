/*
 * Plays short clips and one looping music track through SDL_mixer, finding both by clip name in a
 * JSON manifest read at construction. Opening the device is a separate step, tried once: until
 * then a music request is only stored, and Open() replays it through OnPlayMusic. After a failed
 * attempt the play calls return early. The clip, file and music lookups share one set of reported
 * names, so a name is warned about once, whichever of them fails first.
 */
#include "engine/sdl/SdlAudioPlayer.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

namespace crumb {
namespace {

// Out-of-range volumes are clamped first, so 1.5 gives MIX_MAX_VOLUME (128) and 0.5 gives 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A path equals its own filename() only when it has no directory part: "a/b.ogg" fails because its
// filename is "b.ogg". "." and ".." pass that test, so they are ruled out by name.
bool PlainName(const std::string& file) {
    const std::filesystem::path path(file);
    return !file.empty() && path.filename() == path && file != "." && file != "..";
}

}  // namespace

SdlAudioPlayer::SdlAudioPlayer(std::filesystem::path assetRoot, Opening opening)
    : soundDir_(std::move(assetRoot) / "Sounds") {
    ReadManifest();
    if (opening == Opening::Now) Open();
}

void SdlAudioPlayer::Open() {
    if (tried_) return;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log().warn("No sound: the audio system cannot start ({})", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log().warn("No sound: the audio device cannot be opened ({})", Mix_GetError());
        // Undone here because the destructor returns early when opened_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    opened_ = true;
    // Both flags must be set by now, or OnPlayMusic would store the request again or drop it. The
    // exchange empties the waiting name, while the temporary it returns lives until the call ends.
    if (!waitingMusic_.empty()) OnPlayMusic(std::exchange(waitingMusic_, {}), waitingVolume_);
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!opened_) return;
    // Clips and music are released by hand while the mixer is still open; the members' own
    // destruction would come after Mix_CloseAudio.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioPlayer::ReadManifest() {
    const auto manifest = soundDir_ / "sounds.json";
    std::ifstream in(manifest);
    // With exceptions off, malformed JSON comes back as a discarded value.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!in || json.is_discarded() || !json.is_object()) {
        Log().warn("Sound manifest {} is missing or unreadable; no clips", manifest.string());
        return;
    }
    for (const auto& [name, file] : json.items()) {
        // Files sit beside the manifest; a name that reaches elsewhere is refused.
        if (!file.is_string() || !PlainName(file.get<std::string>())) {
            Log().warn("Sound manifest {}: clip \"{}\" has no plain file name; skipped", manifest.string(), name);
            continue;
        }
        files_.emplace(name, soundDir_ / file.get<std::string>());
    }
}

const std::filesystem::path* SdlAudioPlayer::File(std::string_view clip) {
    const auto found = files_.find(clip);
    if (found != files_.end()) return &found->second;
    if (reported_.emplace(clip).second) Log().warn("Sound clip \"{}\" is not in the sound manifest", clip);
    return nullptr;
}

// The returned clip stays owned by chunks_.
Mix_Chunk* SdlAudioPlayer::Chunk(std::string_view clip) {
    if (const auto found = chunks_.find(clip); found != chunks_.end()) return found->second.get();
    const auto* file = File(clip);
    if (!file) return nullptr;
    ChunkPtr chunk(Mix_LoadWAV(file->string().c_str()));
    if (!chunk && reported_.emplace(clip).second)
        Log().warn("Sound clip {} cannot be loaded: {}", file->string(), Mix_GetError());
    // A clip that failed stays null, so it is not read again on every play.
    return chunks_.emplace(std::string(clip), std::move(chunk)).first->second.get();
}

void SdlAudioPlayer::OnPlayOnce(std::string_view clip, float volume) {
    if (!opened_ || volume <= 0.0f) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // The mixer picks the channel, so its volume can only be set once the clip has started. With
    // all channels busy the result is -1 and the clip is dropped.
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioPlayer::OnPlayMusic(std::string_view clip, float volume) {
    if (!tried_) {
        waitingMusic_ = clip;
        waitingVolume_ = volume;
        return;
    }
    if (!opened_) return;
    // The old track stops before the lookup, so an unknown name leaves silence.
    Mix_HaltMusic();
    music_.reset();
    const auto* file = File(clip);
    if (!file) return;
    music_.reset(Mix_LoadMUS(file->string().c_str()));
    if (!music_) {
        if (reported_.emplace(clip).second) Log().warn("Music {} cannot be loaded: {}", file->string(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    Mix_PlayMusic(music_.get(), -1);
}

void SdlAudioPlayer::OnStopMusic() {
    // Otherwise Open() would start music that was already stopped.
    waitingMusic_.clear();
    if (!opened_) return;
    Mix_HaltMusic();
    music_.reset();
}

void SdlAudioPlayer::OnMusicVolume(float volume) {
    // Kept so that music still waiting starts at the latest volume.
    waitingVolume_ = volume;
    if (opened_) Mix_VolumeMusic(MixerVolume(volume));
}

}  // namespace crumb
