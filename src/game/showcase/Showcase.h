#pragma once
// A small scene that looks like the game, drawn in a real window (or SDL's offscreen driver): a winding track
// of coloured tiles, racers, a trajectory arc, dice towers, confetti. `tileleap --screenshot out.png --frames 30`
// runs it and saves the last frame.
#include <string>

struct ShowcaseOptions {
    std::string screenshotPath;  // empty: no picture is written
    int frames = 30;             // frames to run; 0 or less runs until the window closes
    int width = 540;
    int height = 960;
};

// 0 on success; SdlApplication::kNoDisplayExitCode without a display; 1 when the picture cannot be written.
int RunShowcase(const ShowcaseOptions& options);
