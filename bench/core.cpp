// Engine core costs: per-component frame calls, steady-state allocations, tweens, shared variables, channels.
#include "AllocationCounter.h"
#include "Figures.h"

#include "engine/core/Engine.h"

namespace {

constexpr int kObjects = 1000;

class Spinner : public engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

void BuildObjects(engine::Engine& engine) {
    for (int i = 0; i < kObjects; ++i)
        engine.activeScene().CreateGameObject("o")->AddComponent<Spinner>();
    engine.Tick(1.0f / 60.0f);  // Starts run; lists settle
}

void BM_ComponentUpdate(benchmark::State& state) {
    engine::Engine engine;
    BuildObjects(engine);
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
    state.counters["per_component_ns"] =
        benchmark::Counter(static_cast<double>(kObjects), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdate);

long long AllocationsPerFrame() {
    engine::Engine engine;
    BuildObjects(engine);
    for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60.0f);
    const long long before = bench::Allocations();
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) engine.Tick(1.0f / 60.0f);
    return (bench::Allocations() - before) / kFrames;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frameNs = reporter.nanosPerIteration["BM_ComponentUpdate"];
    bench::PrintFigures({
        {"component_update_ns", frameNs / kObjects},
        {"allocs_per_frame", static_cast<double>(AllocationsPerFrame())},
    });
    benchmark::Shutdown();
    return 0;
}
