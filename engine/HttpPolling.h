#pragma once

#include "engine/FrameSystem.h"
#include "engine/HttpClient.h"

namespace crumb {

// Polls an HTTP client once a frame. Register it in the Input phase:
//   game.AddSystem(polling, FramePhase::Input);
// While a transfer runs it asks for every tick, so the headless runner does
// not jump over the frames in which the answer may arrive.
class HttpPolling final : public FrameSystem {
public:
    explicit HttpPolling(HttpClient& client) : client_(client) {}

    void OnFrame(Tick tick) override {
        lastTick_ = tick;
        client_.Poll();
    }
    Tick NextDueTick() override { return client_.InFlight() > 0 ? lastTick_ + 1 : kNeverTick; }

private:
    HttpClient& client_;
    Tick lastTick_ = 0;
};

}  // namespace crumb
