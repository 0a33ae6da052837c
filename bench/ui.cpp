// The interface's CPU side per frame: turning a heads-up display of 50 elements and 100 tile-number labels into
// quads, and the pointer query over it. No GL: the figures are what every frame costs before any upload.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Figures.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Interface.h"
#include "engine/ui/UiBatcher.h"
#include "game/AssetsFolder.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kPanels = 25;        // each a sliced panel with a caption: 50 elements
constexpr int kTileLabels = 100;   // numbers in the 3D scene

// Callers pass the scene of a freshly created Engine, so the counts in the figures come from one
// HUD and not from several piled up.
void BuildHud(engine::Scene& scene) {
    using namespace engine;
    GameObject* root = scene.CreateGameObject("Canvas");
    root->AddComponent<Canvas>()->screenSizeOverride = {720, 1280};
    for (int i = 0; i < kPanels; ++i) {
        GameObject* panel = scene.CreateGameObject("Panel", root->transform());
        auto* rect = panel->AddComponent<RectTransform>();
        // A five by five grid: i = 7 is column 2, row 1, so x = 2 * 200 - 400 = 0 and y = 140 -
        // 300 = -160. With a size of 180 by 120, neighbours stay 20 units apart and do not
        // overlap.
        rect->anchoredPosition = {static_cast<float>((i % 5) * 200 - 400), static_cast<float>((i / 5) * 140 - 300)};
        rect->sizeDelta = {180, 120};
        auto* image = panel->AddComponent<Image>();
        image->sprite = ProceduralSprites::Get().roundedRect;
        image->type = ImageType::Sliced;
        panel->AddComponent<Button>();
        GameObject* caption = scene.CreateGameObject("Caption", panel->transform());
        caption->AddComponent<RectTransform>()->Stretch();
        auto* label = caption->AddComponent<TextLabel>();
        label->text = std::string("Level <b>").append(std::to_string(i + 1)).append("</b>");
        label->outlineWidth = 0.3f;
    }
    for (int i = 0; i < kTileLabels; ++i) {
        GameObject* number = scene.CreateGameObject("Number");
        // Ten by ten in the xz plane: i = 37 lands at x = 7, z = 3.
        number->transform()->SetPosition({static_cast<float>(i % 10), 0.26f, static_cast<float>(i / 10)});
        number->transform()->SetEulerAngles({90, 0, 0});
        auto* label = number->AddComponent<TextLabel>();
        // Multiples of 7 get a plus sign and a value from 1 to 5, the rest their own number: i =
        // 14 gives "+5", i = 15 gives "16".
        label->text = i % 7 == 0 ? std::string("+").append(std::to_string(i % 5 + 1)) : std::to_string(i + 1);
        label->fontSize = 0.6f;
    }
}

// Kept outside the functions so that storage gained in one frame can serve the next, and the
// allocation count later.
engine::UiMesh gCanvasMesh, gWorldMesh;

void BM_BuildInterfaceGeometry(benchmark::State& state) {
    engine::Engine engine;
    BuildHud(engine.activeScene());
    for (auto _ : state) {
        engine::BuildCanvasMesh(gCanvasMesh);
        engine::BuildWorldLabelMesh(gWorldMesh);
        benchmark::DoNotOptimize(gCanvasMesh.vertices.data());
    }
    // Read after the loop, from the meshes as the last iteration left them; a quad is four
    // vertices.
    state.counters["quads"] =
        static_cast<double>((gCanvasMesh.vertices.size() + gWorldMesh.vertices.size()) / 4);
    state.counters["draws"] = static_cast<double>(gCanvasMesh.commands.size() + gWorldMesh.commands.size());
}
BENCHMARK(BM_BuildInterfaceGeometry);

void BM_PointerQuery(benchmark::State& state) {
    engine::Engine engine;
    BuildHud(engine.activeScene());
    std::vector<engine::RaycastResult> hits;
    float x = 0;
    for (auto _ : state) {
        // Sweeps the pointer in steps of 7 up to 707, then back to 0, so it stays within the 720
        // wide canvas and crosses both panels and gaps.
        x = x > 700 ? 0 : x + 7;
        engine::EventSystem::RaycastAll({x, 640}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_PointerQuery);

double AllocationsPerFrame() {
    engine::Engine engine;
    BuildHud(engine.activeScene());
    engine.activeScene().CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    auto frame = [&] {
        engine.Tick(1.0f / 60.0f);
        engine::BuildCanvasMesh(gCanvasMesh);
        engine::BuildWorldLabelMesh(gWorldMesh);
    };
    // Ten uncounted frames first, so that one-time allocations such as growing buffers do not show
    // up in the average.
    for (int i = 0; i < 10; ++i) frame();
    const long long before = counting::Allocations();
    constexpr int kFrames = 300;
    for (int i = 0; i < kFrames; ++i) frame();
    // Converted before dividing, so less than one allocation per frame still shows: 150 over 300
    // frames gives 0.5.
    return static_cast<double>(counting::Allocations() - before) / kFrames;
}

}  // namespace

int main(int argc, char** argv) {
    UseShippedFonts(AssetsFolder());  // the labels are drawn in the game's own font
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which fills the reporter. Nanoseconds divided by 1e3 give microseconds,
    // and the allocation count runs its own frames while this list is built.
    bench::PrintFigures({
        {"ui_geometry_cpu_us", reporter.nanosPerIteration["BM_BuildInterfaceGeometry"] / 1e3},
        {"ui_quads", reporter.counters["quads"]},
        {"ui_draws", reporter.counters["draws"]},
        {"pointer_query_us", reporter.nanosPerIteration["BM_PointerQuery"] / 1e3},
        {"allocs_per_frame", AllocationsPerFrame()},
    });
    benchmark::Shutdown();
    return 0;
}
