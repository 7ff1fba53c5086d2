// The level map while the finger flings it up and down its hundred levels:
// the cost of a frame (input, the scroll view's fling and culling, the
// updates) headless, and of a frame drawn and presented through the window
// backend, with the culling of far scenery and buttons on and off side by
// side. Run the window cases with SDL_VIDEODRIVER=offscreen, or under an X
// server.
#include "bench/bench_window.h"
#include "bench/frame_timing.h"
#include "engine/Game.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "level/LevelLoader.h"
#include "map/MapPopups.h"
#include "map/MapScene.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "ui/ScrollView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace crumb;

// A throw-away player: settings, save and preferences in a temporary folder.
struct Player {
    std::filesystem::path dir;
    std::unique_ptr<Preferences> store;
    Preferences* previous = nullptr;
    Player() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumb-bench-map-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
        store = std::make_unique<Preferences>(dir / "prefs.json");
        previous = SetGamePreferences(store.get());
        Configure::Create(GameSettings());
        GameData::Create(dir, GameSettings());
    }
    ~Player() {
        GameData::Destroy();
        Configure::Destroy();
        SetGamePreferences(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Flings the map: a quick drag of the finger, released while moving, and
// again the other way once the content stands at an end or comes to rest.
class Flinger {
public:
    Flinger(Game& game, ScrollView& view) : game_(game), view_(view) {}

    void BeforeFrame() {
        if (phase_ == 0 && !view_.Moving()) {
            up_ = view_.ContentY() >= view_.motion().maximum() - 1.0f ? true
                  : view_.ContentY() <= view_.motion().minimum() + 1.0f ? false
                                                                        : up_;
            phase_ = 1;
        }
        if (phase_ == 0) return;
        const ScreenSize screen = game_.backend().Screen();
        const float x = static_cast<float>(screen.width) * 0.5f;
        const float step = static_cast<float>(screen.height) * 0.06f * (up_ ? 1.0f : -1.0f);
        const float y = static_cast<float>(screen.height) * (up_ ? 0.3f : 0.7f) + step * static_cast<float>(phase_ - 1);
        const Tick tick = game_.time().tick() + 1;
        const TouchPhase touch = phase_ == 1 ? TouchPhase::Down : phase_ == 6 ? TouchPhase::Up : TouchPhase::Move;
        game_.input().Queue(tick, touch, {x, y});
        phase_ = phase_ == 6 ? 0 : phase_ + 1;
    }

private:
    Game& game_;
    ScrollView& view_;
    int phase_ = 0;
    bool up_ = false;
};

ScrollView& OpenMap(Game& game, LevelLoader& loader, bool culling) {
    RegisterMapPopups(game.resources(), nullptr);
    game.scenes().Register(kMapScene, [&loader](Scene& scene) { BuildMapScene(scene, MapSetup{&loader, 0, {}}); });
    game.scenes().LoadScene(kMapScene);
    for (int frame = 0; frame < 10; ++frame) game.Frame();
    ScrollView& view = *MapScene::Find(game.scene())->scroll.Get();
    if (!culling) {
        // Everything back on, and kept on.
        for (const ObjectHandle& container : view.culled)
            for (GameObject* child : container->children()) child->SetActive(true);
        view.culled.clear();
    }
    return view;
}

void BM_MapFlingFrame(benchmark::State& state) {
    Player player;
    HeadlessBackend backend;
    Game game(backend);
    game.SetDrawing(false);
    LevelLoader loader;
    ScrollView& view = OpenMap(game, loader, state.range(0) != 0);
    Flinger flinger(game, view);
    FrameTimes frames;
    double travelled = 0.0;
    for (auto _ : state) {
        flinger.BeforeFrame();
        const float before = view.ContentY();
        const auto begin = FrameTimes::Clock::now();
        game.Frame();
        const auto end = FrameTimes::Clock::now();
        // Only frames in which the map moved: a resting frame costs nothing.
        if (view.ContentY() != before) frames.Add(std::chrono::duration<double, std::micro>(end - begin).count());
        travelled += std::abs(view.ContentY() - before);
    }
    frames.Report(state, "frame");
    // How far the content moved a frame, in canvas units: the map really flew.
    state.counters["moved_per_frame"] = travelled / static_cast<double>(state.iterations());
    state.SetLabel(state.range(0) ? "culling" : "no culling");
}
BENCHMARK(BM_MapFlingFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_MapFlingPresent(benchmark::State& state, const std::string& renderer) {
    Player player;
    auto window = BenchWindow(state, renderer);
    if (!window) return;
    {
        Game game(*window);
        window->Attach(game);
        game.SetDrawing(false);
        LevelLoader loader;
        ScrollView& view = OpenMap(game, loader, state.range(0) != 0);
        Flinger flinger(game, view);
        // Pictures are rasterised on first use: fling once over the whole
        // map before the figures start.
        for (int frame = 0; frame < 900; ++frame) {
            flinger.BeforeFrame();
            window->WaitForNextTick();
            game.Frame();
            window->Present(game.scene());
        }
        FrameTimes frames;
        for (auto _ : state) {
            // The window keeps its 60 ticks a second, so every frame is drawn,
            // as in play; the wait is not timed.
            state.PauseTiming();
            flinger.BeforeFrame();
            window->WaitForNextTick();
            state.ResumeTiming();
            const float before = view.ContentY();
            const auto begin = FrameTimes::Clock::now();
            game.Frame();
            window->Present(game.scene());
            const auto end = FrameTimes::Clock::now();
            if (view.ContentY() != before) frames.Add(std::chrono::duration<double, std::micro>(end - begin).count());
        }
        frames.Report(state, "frame");
        state.SetLabel(window->RendererName() + (state.range(0) ? ", culling" : ", no culling"));
    }
}
BENCHMARK_CAPTURE(BM_MapFlingPresent, software, std::string("software"))
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_MapFlingPresent, opengl, std::string("opengl"))
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
