#pragma once
// Puts the renderer in an SDL application's frame: each frame the engine's render moment draws the main camera
// at the window's drawable size and swaps buffers; F12 saves that frame as a PNG in the player's pictures folder,
// named by the date and time of the press (ScreenshotFiles says which folder and name; `dataFolder` is the last
// resort's home), and RenderSystem::onScreenshotSaved hears where it went.
#include <filesystem>

namespace engine {

class Engine;
class RenderSystem;
class SdlApplication;

void ConnectToApplication(RenderSystem& render, SdlApplication& app, Engine& engine,
                          std::filesystem::path dataFolder = {});

}  // namespace engine
