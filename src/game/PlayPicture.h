#pragma once
// `tileleap play --screenshot PATH [--level N] [--autoplay] [--frames F]`: the real game drawn in a hidden window
// (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise) at the phone's 540 x 960, on a fixed frame time and
// a fixed seed unless --seed gives one, so that a run gives the same picture every time, with the autopilot playing
// when asked; frame F is written as a PNG. It starts on the first level unless --level chooses one, and keeps the
// settings in memory: a picture never moves a player's progress. The accessibility switches alone can be set for it,
// through the settings file in TILELEAP_DATA_DIR (PictureSwitches.h).
#include "game/CommandLine.h"

// 0 when the picture was written; 2 for a path that cannot be written or a --level past the list (both said before
// anything runs); 1 when no level loads or the write fails; SdlApplication::kNoDisplayExitCode without GL.
int RunPicture(const CommandLine& commandLine);
