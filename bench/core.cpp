// Engine core costs: per-component frame calls, steady-state allocations, tweens, shared variables, channels.
#include "Figures.h"
#include "support/AllocationCounter.h"

#include <vector>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

// Times small engine operations one at a time, with each benchmark building its own engine,
// variable or channel ahead of its loop so that setup is not timed. main runs them through a
// FigureReporter, then picks the results by benchmark name and divides by kObjects where one
// iteration covers a thousand objects. Those name strings must therefore follow the function
// names. Allocations are counted apart from the timing, in a new engine after the benchmarks are
// done.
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
    // The counter multiplies by the iteration count, divides by the elapsed time and then inverts,
    // which leaves the time for one component: a 5 us tick over 1000 components comes to 5 ns.
    state.counters["per_component_ns"] =
        benchmark::Counter(static_cast<double>(kObjects), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdate);

// Tweens that never end (yoyo loops), so every update moves every one of them.
void BM_TweenUpdate(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        engine::Transform* t = engine.activeScene().CreateGameObject("t")->transform();
        engine::Tween::Move(t, engine::Vector3(1, 2, 3), 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::TweenManager& tweens = engine::TweenManager::Of(engine);
    tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    for (auto _ : state) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    // main divides this benchmark's time by kObjects, which holds only if all the tweens stayed
    // active to the end.
    if (tweens.activeCount() != static_cast<size_t>(kObjects)) state.SkipWithError("tweens ended");
}
BENCHMARK(BM_TweenUpdate);

// Alternating values so that every write is a change and notifies its listener.
void BM_SharedVariableWrite(benchmark::State& state) {
    Korvane::IntVariable variable(0);
    int seen = 0;
    variable.AddListener([&](int v) { seen += v; });
    // The variable starts at 0, so the first write has to be 1 to count as a change; the values
    // then go 1, 0, 1, 0.
    int next = 1;
    for (auto _ : state) {
        variable.SetValue(next);
        next ^= 1;
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_SharedVariableWrite);

// One raise calls ten listeners that add to the same sum, so Raise(1) adds 10. The figure is for
// the whole raise, not per listener.
void BM_ChannelRaise10(benchmark::State& state) {
    Korvane::IntChannel channel;
    int sum = 0;
    for (int i = 0; i < 10; ++i) channel.AddListener([&sum](int v) { sum += v; });
    for (auto _ : state) channel.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ChannelRaise10);

// World matrices as culling and drawing read them: 1000 still tiles (a root with a mesh child under it), and a
// racer-like hierarchy of 16 parts, three deep, whose root moves before every read of all its parts.
void BM_WorldMatrixStillTiles(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Transform*> meshes;
    for (int i = 0; i < kObjects; ++i) {
        engine::Transform* tile = engine.activeScene().CreateGameObject("tile")->transform();
        // Ten columns by a hundred rows: tile 237 stands at x 7, z 23.
        tile->SetLocalPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        tile->SetLocalEulerAngles({0, static_cast<float>(i), 0});
        engine::Transform* mesh = engine.activeScene().CreateGameObject("mesh", tile)->transform();
        mesh->SetLocalScale({1, 0.25f, 1});
        meshes.push_back(mesh);
    }
    for (auto _ : state)
        for (engine::Transform* t : meshes) benchmark::DoNotOptimize(t->localToWorldMatrix());
}
BENCHMARK(BM_WorldMatrixStillTiles);

void BM_WorldMatrixMovingRacer(benchmark::State& state) {
    engine::Engine engine;
    engine::Transform* root = engine.activeScene().CreateGameObject("racer")->transform();
    std::vector<engine::Transform*> parts;
    for (int limb = 0; limb < 4; ++limb) {
        engine::Transform* upper = engine.activeScene().CreateGameObject("upper", root)->transform();
        upper->SetLocalPosition({static_cast<float>(limb) - 1.5f, 1, 0});
        parts.push_back(upper);
        for (int i = 0; i < 3; ++i) {
            // parts.back() is the upper part on the first turn and the previous lower after that,
            // so each limb is one chain of four and the four limbs make 16 parts.
            engine::Transform* lower = engine.activeScene().CreateGameObject("lower", parts.back())->transform();
            lower->SetLocalPosition({0, -0.4f, 0});
            lower->SetLocalEulerAngles({20, 0, 0});
            parts.push_back(lower);
        }
    }
    float z = 0;
    for (auto _ : state) {
        // z grows on each pass so that the root gets a new position; writing the same one again
        // could let the parts' poses be reused.
        root->SetLocalPosition({0, 0, z += 0.01f});
        for (engine::Transform* t : parts) {
            benchmark::DoNotOptimize(t->localToWorldMatrix());
            benchmark::DoNotOptimize(t->position());
            benchmark::DoNotOptimize(t->rotation());
        }
    }
}
BENCHMARK(BM_WorldMatrixMovingRacer);

long long AllocationsPerFrame() {
    engine::Engine engine;
    BuildObjects(engine);
    for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60.0f);
    const long long before = counting::Allocations();
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) engine.Tick(1.0f / 60.0f);
    // Whole-number division: 1300 allocations over 600 frames give 2, and fewer than 600 give 0.
    return (counting::Allocations() - before) / kFrames;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frameNs = reporter.nanosPerIteration["BM_ComponentUpdate"];
    // Times over a thousand objects are divided down to one, while the racer, the variable write
    // and the channel raise stay per iteration. A tween update of 20,000 ns is printed as 20.
    bench::PrintFigures({
        {"component_update_ns", frameNs / kObjects},
        {"allocs_per_frame", static_cast<double>(AllocationsPerFrame())},
        {"world_matrix_still_tile_ns", reporter.nanosPerIteration["BM_WorldMatrixStillTiles"] / kObjects},
        {"world_pose_moving_racer_ns", reporter.nanosPerIteration["BM_WorldMatrixMovingRacer"]},
        {"tween_update_ns", reporter.nanosPerIteration["BM_TweenUpdate"] / kObjects},
        {"shared_variable_write_ns", reporter.nanosPerIteration["BM_SharedVariableWrite"]},
        {"channel_raise_10_ns", reporter.nanosPerIteration["BM_ChannelRaise10"]},
    });
    benchmark::Shutdown();
    return 0;
}
