#pragma once
// Puts the renderer in an SDL application's frame: each frame the engine's render moment draws the main camera
// at the window's drawable size and swaps buffers; F12 saves that frame as a PNG in `screenshotFolder`.
#include <string>

namespace engine {

class Engine;
class RenderSystem;
class SdlApplication;

void ConnectToApplication(RenderSystem& render, SdlApplication& app, Engine& engine, std::string screenshotFolder = ".");

}  // namespace engine
