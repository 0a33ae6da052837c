/*
 * Brings drawing up in a fixed order: the window, the GL renderer on its context, then the
 * interface's renderer, which is installed only once the other two have succeeded.
 */
#include "game/GlWindow.h"

#include <iostream>
#include <string>

#include "engine/ui/UiRenderer.h"

std::unique_ptr<engine::RenderSystem> OpenGlWindow(engine::SdlApplication& app, const engine::SdlAppOptions& options,
                                                   std::string_view who, int& outStatus) {
    // A successful open also leaves `outStatus` at 0.
    if ((outStatus = app.Open(options)) != 0) return nullptr;
    std::string error;
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateGl(error);
    if (!render) {
        std::cerr << who << ": no GL to draw with: " << error << "\n";
        outStatus = engine::SdlApplication::kNoDisplayExitCode;
        return nullptr;
    }
    engine::UiRenderer::Install();
    return render;
}
