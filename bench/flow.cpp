// Game-flow costs: a level switch (request to level-loaded, the build included) for the largest shipped level,
// and the steady-state frame of the game scene with every part of its interface shown.
#include "Figures.h"
#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiMesh.h"
#include "game/GameInterface.h"
#include "game/GameScene.h"
#include "subsystems/flow/LevelLoaderAsync.h"

namespace {

// The index of the level with the most tiles.
int LargestLevel(const GameScene& game) {
    int best = 0;
    for (int i = 0; i < static_cast<int>(game.catalog().files.size()); ++i)
        if (game.catalog().files[static_cast<size_t>(i)].TileCount() >
            game.catalog().files[static_cast<size_t>(best)].TileCount())
            best = i;
    return best;
}

// Time from asking the loader for a level until its level-loaded channel fires, the frames between included.
// The covering fade is left out: it waits on purpose.
void BM_LevelSwitch(benchmark::State& state) {
    engine::HeadlessApp app;
    GameScene game(app.engine(), {});
    game.loader->waitSignalBeforeLoad = false;
    app.RunFrames(3);
    const int largest = LargestLevel(game);
    const int other = largest == 0 ? 1 : 0;
    bool loaded = false;
    game.assets().onLevelLoaded->AddListener([&] { loaded = true; });
    auto load = [&](int index) {
        loaded = false;
        game.loader->StartLoadingLevel(index);
        while (!loaded) app.RunFrames(1);
    };
    for (auto _ : state) {
        state.PauseTiming();
        load(other);  // the largest level is replaced in every timed switch, as in play
        state.ResumeTiming();
        load(largest);
    }
    state.counters["tiles"] = static_cast<double>(game.catalog().files[static_cast<size_t>(largest)].TileCount());
}
BENCHMARK(BM_LevelSwitch)->Unit(benchmark::kMillisecond);

// The game scene with the pause panel, both end panels, the tutorial hand and the labels all up.
struct EverythingShown {
    engine::HeadlessApp app;
    GameScene game{app.engine(), {}};
    engine::UiMesh mesh;
    EverythingShown() {
        app.RunFrames(60);  // the first level is in and gameplay started: tutorial and labels show
        GameInterface& ui = *game.interface();
        ui.pausePanel->SetActive(true);
        ui.winPanel->SetActive(true);
        ui.losePanel->SetActive(true);
        app.RunFrames(30);
        Frame();
    }
    // One frame of the scene and the interface's geometry, as the renderer builds it each frame.
    void Frame() {
        app.RunFrames(1);
        engine::BuildCanvasMesh(mesh);
    }
};

void BM_InterfaceFrame(benchmark::State& state) {
    EverythingShown scene;
    for (auto _ : state) scene.Frame();
    state.counters["quads"] = static_cast<double>(scene.mesh.vertices.size() / 4);
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

long long AllocationsPerFrame() {
    EverythingShown scene;
    for (int i = 0; i < 120; ++i) scene.Frame();
    const long long before = counting::Allocations();
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) scene.Frame();
    return (counting::Allocations() - before) / kFrames;
}

}  // namespace

int main(int argc, char** argv) {
    // The benchmark's settings never reach the player's data folder.
    const auto data = std::filesystem::temp_directory_path() / "tileleap-bench-flow";
    engine::Settings::Install(engine::Settings(data));
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const long long allocs = AllocationsPerFrame();
    bench::PrintFigures({
        {"level_switch_ms", reporter.nanosPerIteration["BM_LevelSwitch"] / 1e6},
        {"ui_frame_us", reporter.nanosPerIteration["BM_InterfaceFrame"] / 1e3},
        {"allocs_per_frame", static_cast<double>(allocs)},
    });
    engine::Settings::Uninstall();
    std::filesystem::remove_all(data);
    benchmark::Shutdown();
    return 0;
}
