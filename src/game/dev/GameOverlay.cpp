/*
 * Turns the command line, the environment and the game's trajectory drawings into overlay options,
 * then builds the engine overlay with callbacks into this object. Tuning edits reach the running
 * game through the listener given to the tuning model.
 */
#include "game/dev/GameOverlay.h"

#include <cstdlib>
#include <cstring>

#include "common/BuildFlags.h"
#include "engine/core/Engine.h"
#include "engine/devoverlay/DevOverlay.h"
#include "game/CommandLine.h"
#include "game/GameScene.h"
#include "game/TrajectoryDrawings.h"
#include "game/dev/TuningApplier.h"

GameOverlayOptions GameOverlayOptionsFor(const CommandLine& commandLine) {
    GameOverlayOptions options;
    // Null when the variable is unset, hence the check before each comparison. The value "tuning"
    // sets both flags, "1" only shows the overlay, and any other value leaves the choice to the
    // command line.
    const char* asked = std::getenv("TILELEAP_OVERLAY");
    options.tuningOpen = asked && std::strcmp(asked, "tuning") == 0;
    options.shown = commandLine.overlay || options.tuningOpen || (asked && std::strcmp(asked, "1") == 0);
    return options;
}

GameOverlayOptions GameOverlayOptionsFor(const CommandLine& commandLine, GameScene& game) {
    GameOverlayOptions options = GameOverlayOptionsFor(commandLine);
    TrajectoryDrawings* drawings = game.drawings;
    if (!drawings) return options;
    // The callback and both sliders keep raw pointers into the drawings, which must therefore
    // outlive the overlay.
    options.showTrajectoryDrawings = [drawings](bool shown) { drawings->SetShown(shown); };
    options.trajectoryDrawingsShown = drawings->shown();
    // The slider panel of the drawings writes the dots' floor and the test throw's power.
    options.material = {"dot floor (material)", &drawings->dotFloor, 0, 1};
    options.zDelta = {"power (zDelta)", &drawings->power, 0, TrajectoryDrawings::kMaxPower};
    return options;
}

GameOverlay::GameOverlay(engine::SdlApplication& app, GameScene& game, GameOverlayOptions options)
    : game_(game),
      options_(std::move(options)),
      tuning_(game.tuning(), [&game](const TuningRow& row, const Tuning& before) {
          ApplyTuningChange(game, row.path, before);
      }) {
    // Read from the member, since the parameter has already been moved from.
    trajectoryDrawings_ = options_.trajectoryDrawingsShown;
    engine::DevOverlayOptions overlay;
    // These callbacks capture this object; the engine overlay is the last member declared, so it
    // is destroyed before the members they use.
    overlay.drawPanels = [this] { DrawPanels(); };
    overlay.collectLines = [this](engine::DebugLines& lines) {
        lines_.Collect(engine::Engine::Get().activeScene(), lines);
        lineCount_ = static_cast<int>(lines.size());
    };
    // The scene's gizmo aids draw only while the overlay is there to show them.
    overlay.onShownChanged = [](bool shown) { Korvane::BuildFlags::SetDebugDrawOverlay(shown); };
    overlay.shown = options_.shown;
    overlay_ = std::make_unique<engine::DevOverlay>(app, std::move(overlay));
}

// Defined here, where DevOverlay is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
GameOverlay::~GameOverlay() = default;

bool GameOverlay::shown() const { return overlay_->shown(); }

void GameOverlay::SetShown(bool shown) { overlay_->SetShown(shown); }
