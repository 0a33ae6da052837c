#include "game/PlayPicture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "common/Singleton.h"
#include "engine/app/HeadlessApp.h"
#include "engine/app/SdlApplication.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/AppRendering.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "game/GameScene.h"
#include "game/GlWindow.h"
#include "game/PictureSwitches.h"
#include "game/PlayAutopilot.h"
#include "game/PlayScene.h"
#if TILELEAP_DEVELOPMENT_BUILD
#include "game/dev/GameOverlay.h"
#endif

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The random source's seed when none is given: the scenery and the race come out the same in every picture.
constexpr uint32_t kPictureSeed = 1;

// "'name' what": built by appending (GCC 12 warns falsely on a chain of + here).
std::string Named(const std::filesystem::path& name, const char* what) {
    std::string text = "'";
    text += name.string();
    text += "' ";
    text += what;
    return text;
}

// Why `path` cannot take the picture, judged before a single frame is drawn; empty when it can.
std::optional<std::string> UnwritableBecause(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (path.filename().empty()) return Named(path, "names a folder, not a file");
    if (fs::is_directory(path, error)) return Named(path, "is a folder");
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (!fs::exists(folder, error)) return "the folder " + Named(folder, "does not exist");
    if (!fs::is_directory(folder, error)) return Named(folder, "is not a folder");
    if (::access(folder.c_str(), W_OK) != 0) return "the folder " + Named(folder, "cannot be written");
    return std::nullopt;
}

}  // namespace

int RunPicture(const CommandLine& commandLine) {
    const std::string& path = commandLine.screenshotPath;
    if (auto reason = UnwritableBecause(path)) {
        std::cerr << "tileleap: --screenshot: cannot write the picture: " << *reason << "\n";
        return 2;
    }
    if (!commandLine.seed) engine::Random::InitState(kPictureSeed);
    // Nobody looks at this window: draw without a display unless the caller chose a driver.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    CopyPictureSwitches(engine::Settings::Install(engine::Settings()));

    engine::SdlApplication app;
    engine::SdlAppOptions window;
    window.hidden = true;
    window.vsync = false;
    window.offscreenAllowed = true;
    window.gles = commandLine.gles;
    int status = 0;
    std::unique_ptr<engine::RenderSystem> render = OpenGlWindow(app, window, "tileleap: --screenshot", status);
    if (!render) return status;

    {
        engine::Engine engine;
        // The scripted input: only the autopilot's taps reach the game.
        engine::HeadlessApp driver(engine);
        int width = 0, height = 0;
        app.GetDrawableSize(width, height);
        driver.input().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        GameScene game(engine, PlaySceneOptions(commandLine));
        status = CheckPlayScene(game, commandLine);
        if (status == 0) {
            engine::ConnectToApplication(*render, app, engine);
            engine.onFrameStart = [&app] { app.PumpEvents(); };
#if TILELEAP_DEVELOPMENT_BUILD
            GameOverlay overlay(app, game, GameOverlayOptionsFor(commandLine, game));  // in the picture when asked for
#endif
            const int frames = std::max(1, commandLine.frames);
            if (commandLine.autoplay)
                RunAutoplay(game, driver, frames, AutoplayPlaysOn(commandLine));
            else
                driver.RunFrames(frames, kFrameSeconds);
            std::string error;
            if (render->SaveScreenshot(path, error)) {
                engine::Log::Info("screenshot saved to {}", path);
            } else {
                std::cerr << "tileleap: --screenshot: " << error << "\n";
                status = 1;
            }
        }
        SingletonBase::NotifyApplicationQuit();
        engine.onRender = nullptr;
        engine.onFrameStart = nullptr;
    }
    engine::Settings::Uninstall();
    return status;
}
