// What deciding whether to draw costs: the window builds the frame's draw
// list from the scene objects every tick and compares it with the list the
// screen shows, and draws only when they differ. These time the list and
// the comparison in the busy play scene at rest and during its cascade, on
// the headless backend (nothing is drawn), and the boxes of a partial
// redraw's changed areas.
#include "bench/frame_scene.h"
#include "engine/Camera.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/ShownFrame.h"
#include "screen/BoardCatalogue.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace crumb;

std::vector<DrawCommand> ListOf(Game& game) {
    const ScreenSize screen = game.backend().Screen();
    return DrawList(game.camera(), CanvasScaler{}, screen, PlaySortingLayers()).Build(game.scene());
}

// Boxes as the painter gives them for pictures (labels take their rendered size).
std::vector<ScreenBox> BoxesOf(const std::vector<DrawCommand>& commands) {
    std::vector<ScreenBox> boxes;
    boxes.reserve(commands.size());
    for (const DrawCommand& c : commands)
        boxes.push_back({c.centre.x - c.size.x / 2 - 2, c.centre.y - c.size.y / 2 - 2, c.centre.x + c.size.x / 2 + 2,
                         c.centre.y + c.size.y / 2 + 2});
    return boxes;
}

struct RestingScene {
    HeadlessBackend backend;
    FrameScene scene{backend};
    bool open = false;
    RestingScene() {
        scene.game().SetDrawing(false);
        open = scene.Open();
        for (int tick = 0; open && tick < 30; ++tick) scene.game().Frame();
    }
};

void BM_DrawListAtRest(benchmark::State& state) {
    RestingScene rest;
    if (!rest.open) return state.SkipWithError("the level never became playable");
    std::size_t commands = 0;
    for (auto _ : state) {
        const auto list = ListOf(rest.scene.game());
        commands = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_DrawListAtRest)->Unit(benchmark::kMicrosecond);

// The whole per-tick decision at rest: the list, and its comparison with
// the one on the screen, which finds nothing to draw.
void BM_DrawListAndCompareAtRest(benchmark::State& state) {
    RestingScene rest;
    if (!rest.open) return state.SkipWithError("the level never became playable");
    ShownFrame shown;
    shown.Remember(ListOf(rest.scene.game()));
    for (auto _ : state) {
        const auto list = ListOf(rest.scene.game());
        if (shown.Compare(list) != FrameChange::None) state.SkipWithError("the resting scene changed");
    }
}
BENCHMARK(BM_DrawListAndCompareAtRest)->Unit(benchmark::kMicrosecond);

// During the cascade: each tick's list compared with the last one drawn,
// the changed areas found, and the list remembered as drawn.
void BM_CompareAndAreasInACascade(benchmark::State& state) {
    RestingScene rest;
    if (!rest.open) return state.SkipWithError("the level never became playable");
    ShownFrame shown;
    auto list = ListOf(rest.scene.game());
    shown.Remember(list, BoxesOf(list));
    rest.scene.SwapIntoBreakers();
    int ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rest.scene.game().Frame();
        if (++ticks > 5 && rest.scene.AtRest()) {
            rest.scene.Open();
            rest.scene.SwapIntoBreakers();
            ticks = 0;
        }
        state.ResumeTiming();
        list = ListOf(rest.scene.game());
        const auto boxes = BoxesOf(list);
        if (shown.Compare(list) != FrameChange::None) {
            benchmark::DoNotOptimize(shown.ChangedAreas(list, boxes));
            shown.Remember(list, boxes, shown.ExactSizes(list));
        }
    }
}
BENCHMARK(BM_CompareAndAreasInACascade)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
