#pragma once
// The windowed game's desktop manners, between the SDL window and the game scene:
// - the window losing the player (focus lost, hidden, minimised, the app sent to the background) opens the pause
//   panel, so that the game waits for them (the window itself stops drawing while it is out of sight);
// - F11's fullscreen is kept in the settings ("fullscreenON": 1 on, anything else off, missing off) and the next
//   start opens that way;
// - a picture saved by F12 is said on screen for a moment with the folder it went to (the log has its full path).
//
//   engine::SdlAppOptions window = DesktopWindowOptions();      // fullscreen as the player left it
//   app.Open(window);  ...  GameScene game(engine, options);
//   engine::ConnectToApplication(*render, app, engine, dataFolder);
//   DesktopWindow desktop(app, *render, game);                  // until the run ends
#include <filesystem>
#include <string>

#include "engine/app/SdlApplication.h"

namespace engine {
class RenderSystem;
}  // namespace engine
class GameScene;

// The window as the stored settings (engine::Settings::Get()) ask for it.
engine::SdlAppOptions DesktopWindowOptions();

// "Screenshot saved to" and the picture's folder on a second line, the home folder written as ~.
std::string ScreenshotNoticeText(const std::filesystem::path& picture, const std::filesystem::path& home);

class DesktopWindow {
public:
    static constexpr const char* kFullscreenKey = "fullscreenON";

    DesktopWindow(engine::SdlApplication& app, engine::RenderSystem& render, GameScene& game);
    // Takes its hooks off the window and the renderer again.
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

private:
    engine::SdlApplication& app_;
    engine::RenderSystem& render_;
};
