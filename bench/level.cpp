// Level loading costs: parse, check and build each shipped level, as the game does when a level starts.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Figures.h"
#include "engine/core/Engine.h"
#include "game/LevelCatalog.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelList.h"
#include "race/board/LevelData.h"
#include "race/board/TilesHandler.h"

namespace {

struct ShippedText {
    std::string name;
    std::string text;
    size_t tiles = 0;
};

std::vector<ShippedText> ReadShipped() {
    std::vector<ShippedText> out;
    const auto folder = AssetsFolder() / "levels";
    const LevelListResult list = LoadLevelList(folder);
    if (!list.ok()) return out;
    for (const std::string& name : list.list->levels) {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const LevelLoadResult parsed = ParseLevelFile(text.str(), name);
        out.push_back({name, text.str(), parsed.ok() ? parsed.level->TileCount() : 0});
    }
    return out;
}

// One level start: the file's text to a numbered track. Tearing the level down is left out of the time.
void BM_LevelLoad(benchmark::State& state, const ShippedText& shipped) {
    engine::Engine engine;
    LevelData levelData("LevelData");
    for (auto _ : state) {
        LevelLoadResult result = ParseLevelFile(shipped.text, shipped.name);
        if (!result.ok()) {
            state.SkipWithError("level file refused");
            break;
        }
        const engine::Prefab prefab = MakeLevelPrefab(*result.level, &levelData);
        engine::GameObject* level = engine.activeScene().Instantiate(prefab);
        level->GetComponentInChildren<TilesHandler>()->OnLevelLoad();
        benchmark::DoNotOptimize(levelData.allSortedTiles.size());
        state.PauseTiming();
        engine::DestroyImmediate(level);
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<ShippedText> shipped = ReadShipped();
    const ShippedText* largest = nullptr;
    for (const ShippedText& s : shipped) {
        benchmark::RegisterBenchmark(("BM_LevelLoad/" + s.name).c_str(), BM_LevelLoad, s)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        if (!largest || s.tiles > largest->tiles) largest = &s;
    }
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double largestNs =
        largest ? reporter.nanosPerIteration["BM_LevelLoad/" + largest->name + "/repeats:5_median"] : 0.0;
    bench::PrintFigures({
        {"largest_level_build_ms", largestNs / 1e6},
    });
    benchmark::Shutdown();
    return shipped.empty() ? 1 : 0;
}
