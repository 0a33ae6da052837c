// Renderer cost for a busy frame: 100 tiles with number labels, 6 racers of 16 parts, a 30-point trajectory,
// 200 particles and 50 interface elements.
//   submit_cpu_us     CPU time to prepare and submit one frame (GL offscreen when available, else the null back end)
//   draw_calls        GL draw calls of that frame, the interface's included (the null back end's count, which
//                     does not batch, when there is no GL)
//   allocs_per_frame  heap allocations of one whole steady-state frame (engine tick with rendering; on GL when
//                     available, the interface's passes included)
// and for reference: the null back end's submit time, and the median frame time at 720 x 1280 on Mesa
// (submit plus waiting for the GPU).
#include "BusyScene.h"
#include "Figures.h"
#include "support/AllocationCounter.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/AssetsFolder.h"
#if __has_include("engine/ui/UiRenderer.h")
#include "engine/ui/UiRenderer.h"
#define TILELEAP_BENCH_HAS_UI_RENDERER 1
#endif

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("render bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        if (!context) return false;
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_SetSwapInterval(0);
        return true;
    }
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// The benchmark scene: the busy scene at the sizes, plus number labels on the tiles and 50 interface
// elements (a canvas of images and labels, like the game's heads-up display).
int BuildScene(engine::Scene& scene) {
    busy_scene::SceneCounts counts;
    counts.tiles = 100;
    counts.racers = 6;
    counts.partsPerRacer = 16;
    counts.trajectoryPoints = 30;
    counts.particles = 200;
    busy_scene::BuildBusyScene(scene, counts);

    std::vector<engine::GameObject*> tiles;
    scene.FindGameObjectsWithTag("Tile", tiles);
    for (size_t i = 0; i < tiles.size(); ++i) {
        engine::GameObject* label = scene.CreateGameObject("Number", tiles[i]->transform());
        label->transform()->SetLocalPosition({0, 0.26f, 0});
        label->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* text = label->AddComponent<engine::TextLabel>();
        text->text = std::to_string(i + 1);
        text->fontSize = 1.2f;
        text->outlineWidth = 0.3f;
    }

    engine::GameObject* canvasObject = scene.CreateGameObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    int elements = 0;
    for (int i = 0; i < 25; ++i) {
        engine::GameObject* panel = scene.CreateGameObject("Panel", canvasObject->transform());
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {static_cast<float>((i % 5) * 200 - 400), static_cast<float>((i / 5) * 140 + 300)};
        rect->sizeDelta = {180, 120};
        panel->AddComponent<engine::Image>()->color = engine::Color(0.1f, 0.1f, 0.2f, 0.6f);
        engine::GameObject* caption = scene.CreateGameObject("Caption", panel->transform());
        auto* captionRect = caption->AddComponent<engine::RectTransform>();
        captionRect->Stretch();
        caption->AddComponent<engine::TextLabel>()->text = "Level " + std::to_string(i + 1);
        elements += 2;
    }
    return elements;
}

struct Figures {
    double submitNullUs = 0;
    double submitGlUs = -1;
    double glFrameMsMedian = -1;
    int drawCallsNull = 0;
    int drawCallsGl = -1;
    double allocsPerFrame = 0;
    double allocsPerFrameGl = -1;
    int uiElements = 0;
};
Figures gFigures;

void BM_SubmitNull(benchmark::State& state) {
    engine::Engine engine;
    auto render = engine::RenderSystem::CreateNull();
    gFigures.uiElements = BuildScene(engine.activeScene());
    render->AttachToEngine(engine, [](int& w, int& h) { w = kWidth, h = kHeight; });
    for (int i = 0; i < 30; ++i) engine.Tick(1 / 60.f);
    // Whole frames in steady state: allocations counted over many to average out growth steps.
    const long long before = counting::Allocations();
    constexpr int kFrames = 120;
    for (int i = 0; i < kFrames; ++i) engine.Tick(1 / 60.f);
    gFigures.allocsPerFrame = static_cast<double>(counting::Allocations() - before) / kFrames;
    for (auto _ : state) render->RenderMain(kWidth, kHeight);
    gFigures.drawCallsNull = render->stats().drawCalls;
    state.counters["draw_calls"] = render->stats().drawCalls;
}
BENCHMARK(BM_SubmitNull)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

void BM_SubmitGl(benchmark::State& state) {
    GlWindow window;
    std::string error;
    std::unique_ptr<engine::RenderSystem> render;
    if (window.Open()) render = engine::RenderSystem::CreateGl(error);
    if (!render) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    {
        engine::Engine engine;
#ifdef TILELEAP_BENCH_HAS_UI_RENDERER
        engine::UiRenderer::Install();
#endif
        BuildScene(engine.activeScene());
        render->AttachToEngine(engine, [](int& w, int& h) { w = kWidth, h = kHeight; });
        for (int i = 0; i < 30; ++i) engine.Tick(1 / 60.f);
        glFinish();
        {
            const long long before = counting::Allocations();
            constexpr int kFrames = 30;
            for (int i = 0; i < kFrames; ++i) engine.Tick(1 / 60.f);
            gFigures.allocsPerFrameGl = static_cast<double>(counting::Allocations() - before) / kFrames;
        }
        // Median whole-frame time on the software renderer: submit, then wait for the picture.
        std::vector<double> frameMs;
        for (int i = 0; i < 40; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            render->RenderMain(kWidth, kHeight);
            glFinish();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<long>(frameMs.size() / 2), frameMs.end());
        gFigures.glFrameMsMedian = frameMs[frameMs.size() / 2];
        // Submit only: the GPU finishes the previous frame outside the timed part.
        for (auto _ : state) {
            render->RenderMain(kWidth, kHeight);
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
        gFigures.drawCallsGl = render->stats().drawCalls;
#ifdef TILELEAP_BENCH_HAS_UI_RENDERER
        // The interface draws in its own passes; its calls belong to the frame too.
        gFigures.drawCallsGl += engine::UiRenderer::Install().lastOverlayDrawCalls() + engine::UiRenderer::Install().lastWorldDrawCalls();
#endif
        state.counters["draw_calls"] = render->stats().drawCalls;
        state.counters["triangles"] = render->stats().triangles;
        engine.onRender = nullptr;
    }
    render.reset();
}
BENCHMARK(BM_SubmitGl)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    UseShippedFonts(AssetsFolder());  // the labels are drawn in the game's own font
    benchmark::Initialize(&argc, argv);
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Run names carry their options ("BM_SubmitGl/min_time:0.500"): match on the prefix.
    auto nanos = [&](const std::string& name) {
        for (const auto& [run, value] : reporter.nanosPerIteration)
            if (run.rfind(name, 0) == 0) return value;
        return -1000.0;
    };
    gFigures.submitNullUs = nanos("BM_SubmitNull") / 1000.0;
    gFigures.submitGlUs = nanos("BM_SubmitGl") / 1000.0;
    const bool haveGl = gFigures.submitGlUs >= 0;
    bench::PrintFigures({
        {"submit_cpu_us_null", gFigures.submitNullUs},
        {"draw_calls_null", gFigures.drawCallsNull},
        {"ui_elements", gFigures.uiElements},
        {"gl_frame_ms_median_720x1280", gFigures.glFrameMsMedian},
        {"submit_cpu_us", haveGl ? gFigures.submitGlUs : gFigures.submitNullUs},
        {"draw_calls", haveGl ? gFigures.drawCallsGl : gFigures.drawCallsNull},
        {"allocs_per_frame_null", gFigures.allocsPerFrame},
        {"allocs_per_frame", haveGl ? gFigures.allocsPerFrameGl : gFigures.allocsPerFrame},
    });
    benchmark::Shutdown();
    return 0;
}
