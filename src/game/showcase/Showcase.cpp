/*
 * Opens a window, starts the GL renderer, builds the showcase scene and runs it. Without a
 * screenshot path the application's own loop runs the engine; with one, the window stays hidden, a
 * fixed number of frames is ticked here and the last is saved. Failures come back as exit codes.
 */
#include "game/showcase/Showcase.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "engine/app/SdlApplication.h"
#include "engine/core/Engine.h"
#include "engine/render/AppRendering.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRenderer.h"
#include "game/showcase/ShowcaseScene.h"

int RunShowcase(const ShowcaseOptions& options) {
    engine::SdlApplication app;
    engine::SdlAppOptions window;
    window.title = "Tileleap";
    window.width = options.width;
    window.height = options.height;
    window.hidden = !options.screenshotPath.empty();
    if (const int code = app.Open(window)) return code;

    std::string error;
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateGl(error);
    if (!render) {
        std::fprintf(stderr, "no display: run with --headless (the renderer could not start: %s)\n", error.c_str());
        return engine::SdlApplication::kNoDisplayExitCode;
    }
    // The engine lives in this inner block, so it is destroyed before the renderer and the window
    // it was connected to.
    int exitCode = 0;
    {
        engine::Engine engine;
        engine::UiRenderer::Install();
        showcase::BuildShowcaseScene(engine.activeScene());
        engine::ConnectToApplication(*render, app, engine);
        if (options.screenshotPath.empty()) {
            app.Run(engine, options.frames);
        } else {
            // A fixed frame time, so that the picture is the same on every run.
            engine.onFrameStart = [&app] { app.PumpEvents(); };
            // At least one frame runs even for 0 or less, so there is something to save; 30 frames
            // make half a second of scene time.
            for (int i = 0; i < std::max(1, options.frames) && !app.quitRequested(); ++i) engine.Tick(1.0f / 60.0f);
            if (!render->SaveScreenshot(options.screenshotPath, error)) {
                std::fprintf(stderr, "tileleap: %s\n", error.c_str());
                exitCode = 1;
            } else {
                spdlog::info("screenshot saved to {}", options.screenshotPath);
            }
        }
        // Dropped while the renderer and the window still exist, ahead of the engine's
        // destruction.
        engine.onRender = nullptr;
    }
    return exitCode;
}
