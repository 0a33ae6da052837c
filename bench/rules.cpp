// Race rules benchmark: the per-frame standings of a race of six racers (five opponents and the player), whose
// tile numbers change every frame so that each ranking reorders the field.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "Figures.h"
#include "common/SharedVariable.h"
#include "engine/core/Engine.h"
#include "race/rules/GamePlayManager.h"
#include "race/rules/PlayerManager.h"

namespace {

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
        for (size_t i = 0; i < racers.size(); ++i)
            racers[i]->currentTileIndex = static_cast<int>((static_cast<size_t>(frame) * (i + 3) + i * 7) % 23);
    }
};

void BM_Standings(benchmark::State& state) {
    Race race;
    int frame = 0;
    race.standings->Update();  // warm
    const long long before = bench::Allocations();
    for (auto _ : state) {
        race.Shuffle(++frame);
        race.standings->Update();
        benchmark::DoNotOptimize(race.playerPosition.Value());
    }
    const double perFrame =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > gMostAllocsPerFrame) gMostAllocsPerFrame = perFrame;
}
BENCHMARK(BM_Standings)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintFigures({
        {"standings_ns", reporter.nanosPerIteration["BM_Standings/repeats:5_median"]},
        {"standings_allocs", gMostAllocsPerFrame},
    });
    benchmark::Shutdown();
    return 0;
}
