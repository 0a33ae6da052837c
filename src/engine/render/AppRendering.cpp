#include "engine/render/AppRendering.h"

#include <epoxy/gl.h>

#include <ctime>
#include <filesystem>

#include "engine/app/SdlApplication.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ConnectToApplication(RenderSystem& render, SdlApplication& app, Engine& engine, std::string screenshotFolder) {
    render.AttachToEngine(
        engine, [&app](int& w, int& h) { app.GetDrawableSize(w, h); }, [&app] { app.SwapBuffers(); });
    app.onScreenshotKey = [&render, folder = std::move(screenshotFolder)] {
        // Named by the time of day so that repeated presses do not overwrite each other.
        const std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        static int count = 0;
        const std::string name = std::string("tileleap-") + stamp + "-" + std::to_string(++count) + ".png";
        render.RequestScreenshot((std::filesystem::path(folder) / name).string());
    };
}

}  // namespace engine
