#pragma once
// A window with the GL renderer on its context and the interface's renderer installed, for the runs that draw the
// game without the desktop game's start-up (a picture, a replay in a window).
#include <memory>
#include <string_view>

#include "engine/app/SdlApplication.h"
#include "engine/render/RenderSystem.h"

// Null when the window or the renderer cannot start: the window has said why, or `who` starts the line that says
// the renderer could not ("tileleap: --screenshot"); `outStatus` is then the exit code.
std::unique_ptr<engine::RenderSystem> OpenGlWindow(engine::SdlApplication& app, const engine::SdlAppOptions& options,
                                                   std::string_view who, int& outStatus);
