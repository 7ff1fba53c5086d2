#pragma once

#include "engine/AudioRecorder.h"
#include "engine/Backend.h"

#include <string>

namespace crumb {

// The null platform: no window, no sound, no events of its own. Tests, bots
// and tools run the game on it; they inject input through the input queue.
class HeadlessBackend : public Backend {
public:
    static constexpr ScreenSize kScreen{720, 1280};

    explicit HeadlessBackend(std::string prefPath = {}) : prefPath_(std::move(prefPath)) {}

    void PollEvents() override {}
    void Present(const Scene&) override { ++presented_; }
    AudioPlayer& Audio() override { return audio_; }
    AudioRecorder& recorder() { return audio_; }
    ScreenSize Screen() const override { return screen_; }
    void SetScreen(ScreenSize screen) { screen_ = screen; }
    std::string PrefPath() const override { return prefPath_; }
    bool QuitRequested() const override { return quit_; }
    void RequestQuit() { quit_ = true; }

    long long framesPresented() const { return presented_; }

private:
    std::string prefPath_;
    ScreenSize screen_ = kScreen;
    AudioRecorder audio_;
    bool quit_ = false;
    long long presented_ = 0;
};

}  // namespace crumb
