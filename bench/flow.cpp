// Game-flow costs: a level switch (request to level-loaded, the build included) for the largest shipped level,
// and the steady-state frame of the game scene with its interface.
#include "AllocationCounter.h"
#include "Figures.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "game/GameScene.h"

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

// Time from asking the loader for a level until its level-loaded channel fires, frames included.
void BM_LevelSwitch(benchmark::State& state) {
    engine::HeadlessApp app;
    GameScene game(app.engine(), {});
    app.RunFrames(3);
    const int largest = LargestLevel(game);
    bool loaded = false;
    game.assets().onLevelLoaded->AddListener([&] { loaded = true; });
    int other = largest == 0 ? 1 : 0;
    for (auto _ : state) {
        // Leave the largest level in place between timings: switch to another one untimed first.
        state.PauseTiming();
        loaded = false;
        game.assets().dataLoaded->Raise(other);
        while (!loaded) app.RunFrames(1);
        loaded = false;
        state.ResumeTiming();
        game.assets().dataLoaded->Raise(largest);
        while (!loaded) app.RunFrames(1);
    }
    state.counters["tiles"] = static_cast<double>(game.catalog().files[static_cast<size_t>(largest)].TileCount());
}
BENCHMARK(BM_LevelSwitch)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
    engine::HeadlessApp app;
    GameScene game(app.engine(), {});
    app.RunFrames(120);
    for (auto _ : state) app.RunFrames(1);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

long long AllocationsPerFrame() {
    engine::HeadlessApp app;
    GameScene game(app.engine(), {});
    app.RunFrames(240);
    const long long before = bench::Allocations();
    constexpr int kFrames = 600;
    app.RunFrames(kFrames);
    return (bench::Allocations() - before) / kFrames;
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
        {"ui_frame_us", reporter.nanosPerIteration["BM_SceneFrame"] / 1e3},
        {"allocs_per_frame", static_cast<double>(allocs)},
    });
    engine::Settings::Uninstall();
    std::filesystem::remove_all(data);
    benchmark::Shutdown();
    return 0;
}
