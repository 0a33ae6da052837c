#pragma once
// The game's development overlay (development builds only): the engine's DevOverlay with the race's debug lines
// (OverlayLines) and the game's panels: what to draw, the live tuning (TuningPanelModel, applied by TuningApplier)
// and the two shared floats of the slider panel. F1 shows and hides it in the windowed game; `--overlay` or
// TILELEAP_OVERLAY=1 shows it from the start (also in a --screenshot picture).
//
//   GameOverlay overlay(app, game, GameOverlayOptionsFor(commandLine, game));   // after the renderer is connected
#include <functional>
#include <memory>
#include <string>

#include "common/channels/SharedVariable.h"
#include "game/dev/OverlayLines.h"
#include "game/dev/TuningPanelModel.h"

class GameScene;
struct CommandLine;
namespace engine {
class DevOverlay;
class SdlApplication;
}  // namespace engine

// A slider row over a shared float, in [min, max]. Without a variable the row shows greyed out.
struct SharedFloatHook {
    const char* label = "";
    Korvane::FloatVariable* variable = nullptr;
    float min = 0;
    float max = 1;
};

struct GameOverlayOptions {
    // Shows or hides the trajectory drawings (the game's TrajectoryDrawings::SetShown); unset (a game without the
    // drawings), the checkbox is there but does nothing.
    std::function<void(bool shown)> showTrajectoryDrawings;
    // The two shared floats the drawings' slider panel (SliderHandler) writes; rows without a variable show
    // greyed out.
    SharedFloatHook material{"material"};
    SharedFloatHook zDelta{"zDelta"};
    bool trajectoryDrawingsShown = false;  // how the drawings' checkbox starts
    bool shown = false;
    bool tuningOpen = false;  // the tuning section (and its first group) unfolded from the start
};

// Shown from the start when the command line says --overlay or the environment TILELEAP_OVERLAY=1; with
// TILELEAP_OVERLAY=tuning also with the tuning section unfolded (for a picture of it).
GameOverlayOptions GameOverlayOptionsFor(const CommandLine& commandLine);
// The same, with the game's trajectory drawings behind their checkbox and the drawings' slider panel floats.
GameOverlayOptions GameOverlayOptionsFor(const CommandLine& commandLine, GameScene& game);

class GameOverlay {
public:
    // The app's window is open, its GL context current, and `game` outlives the overlay.
    GameOverlay(engine::SdlApplication& app, GameScene& game, GameOverlayOptions options = {});
    ~GameOverlay();
    GameOverlay(const GameOverlay&) = delete;
    GameOverlay& operator=(const GameOverlay&) = delete;

    bool shown() const;
    void SetShown(bool shown);
    OverlayLayers& layers() { return lines_.layers; }
    TuningPanelModel& tuning() { return tuning_; }
    engine::DevOverlay& overlay() { return *overlay_; }

private:
    void DrawPanels();
    void DrawLayers();
    void DrawTuning();
    void DrawTuningRow(const TuningRow& row);
    void DrawSharedFloats();

    GameScene& game_;
    GameOverlayOptions options_;
    OverlayLines lines_;
    TuningPanelModel tuning_;
    bool trajectoryDrawings_ = false;
    std::string saveStatus_;
    int lineCount_ = 0;
    std::unique_ptr<engine::DevOverlay> overlay_;
};
