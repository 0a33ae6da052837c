// Level costs: parse, check and build each shipped level, as the game does when a level starts; and the
// per-frame standings of a race of six racers whose tile numbers change every frame, so each ranking reorders them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Figures.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/LevelCatalog.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelList.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/board/TilesHandler.h"
#include "subsystems/race/rules/GamePlayManager.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "support/AllocationCounter.h"

namespace {

// Measures how long a level takes to start and how long a ranking of racers takes. main reads the
// listed level files into memory once and registers one load benchmark for each, so that disk
// reads stay out of the timing, and remembers the level with the most tiles as the one to quote.
// The standings benchmark needs no level: it updates a race wired by hand and leaves its highest
// allocation count in a global, which main reads after the run.
struct ShippedText {
    std::string name;
    std::string text;
    size_t tiles = 0;
};

// A level list that is not ok gives an empty result, which main turns into exit code 1. A file
// that fails to parse is kept with 0 tiles, so its benchmark is still registered and reports the
// refusal.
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
        // The engine is shared by all iterations, so the level has to go before the next one is
        // built; otherwise the scene would grow with each pass.
        engine::DestroyImmediate(level);
        state.ResumeTiming();
    }
}

constexpr int kOpponents = 5;
double gMostAllocsPerFrame = 0;  // over every run, so that one allocating run shows

struct Race {
    engine::Engine engine;
    Korvane::BoolVariable started{true};
    Korvane::IntVariable playerPosition{0};
    Korvane::IntVariable arrivals{0};
    std::vector<PlayerManager*> racers;
    GamePlayManager* standings = nullptr;

    Race() {
        engine::Scene& scene = engine.activeScene();
        // The bound is inclusive: five opponents at 0 to 4 and the player at 5, six racers in all.
        for (int i = 0; i <= kOpponents; ++i) {
            const bool isPlayer = i == kOpponents;
            engine::GameObject* racer = scene.CreateGameObject(isPlayer ? "Player" : "Enemy");
            racer->SetTag(isPlayer ? "Player" : "Enemy");
            racers.push_back(racer->AddComponent<PlayerManager>());
        }
        standings = scene.CreateGameObject("GamePlayManager")->AddComponent<GamePlayManager>();
        standings->gamePlayStarted = &started;
        standings->playerPosition = &playerPosition;
        standings->numberOfReachEndPlayers = &arrivals;
        standings->OnLevelLoad();
    }

    // A new field every frame: each racer's number moves, so the order changes.
    void Shuffle(int frame) {
        // Racer i moves on by i + 3 each frame, modulo 23. Frame 1 gives 3, 11, 19, 4, 12, 20,
        // with the player (the last) highest; frame 2 gives 6, 15, 1, 10, 19, 5, with the player
        // next to lowest. Frame 16 gives all six the number 2, a full tie, and the pattern repeats
        // after 23 frames.
        for (size_t i = 0; i < racers.size(); ++i)
            racers[i]->currentTileIndex = static_cast<int>((static_cast<size_t>(frame) * (i + 3) + i * 7) % 23);
    }
};

void BM_Standings(benchmark::State& state) {
    Race race;
    int frame = 0;
    race.standings->Update();  // warm
    const long long before = counting::Allocations();
    for (auto _ : state) {
        race.Shuffle(++frame);
        race.standings->Update();
        benchmark::DoNotOptimize(race.playerPosition.Value());
    }
    // Divided as doubles, so that 3 allocations in 1000 iterations show as 0.003 and not as 0.
    const double perFrame =
        static_cast<double>(counting::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > gMostAllocsPerFrame) gMostAllocsPerFrame = perFrame;
}
BENCHMARK(BM_Standings)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    const std::vector<ShippedText> shipped = ReadShipped();
    const ShippedText* largest = nullptr;
    for (const ShippedText& s : shipped) {
        benchmark::RegisterBenchmark(("BM_LevelLoad/" + s.name).c_str(), BM_LevelLoad, s)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        // The first level is taken whatever its count, and on a tie the earlier one stays.
        if (!largest || s.tiles > largest->tiles) largest = &s;
    }
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // With aggregates only, a result is named after its repetition count and statistic, so the 5
    // here has to match Repetitions(5) above.
    const double largestNs =
        largest ? reporter.nanosPerIteration["BM_LevelLoad/" + largest->name + "/repeats:5_median"] : 0.0;
    bench::PrintFigures({
        {"largest_level_build_ms", largestNs / 1e6},
        {"standings_ns", reporter.nanosPerIteration["BM_Standings/repeats:5_median"]},
        {"standings_allocs", gMostAllocsPerFrame},
    });
    benchmark::Shutdown();
    return shipped.empty() ? 1 : 0;
}
