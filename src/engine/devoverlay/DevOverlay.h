#pragma once
// The development overlay: Dear ImGui panels over the game's picture, with world-space debug lines under them.
// F1 shows and hides it. Only development builds have it (TILELEAP_DEVELOPMENT_BUILD); the headless game and the
// benchmarks never make one.
//
//   DevOverlayOptions options;
//   options.drawPanels = [&] { ImGui::Begin("Tuning"); ... ImGui::End(); };   // the game's panels
//   options.collectLines = [&](DebugLines& lines) { ... };                      // this frame's debug lines
//   DevOverlay overlay(app, std::move(options));   // the app's window is open and its GL context current
//
// Hidden, it costs nothing per frame: no ImGui frame, no lines, no render pass (its passes are registered only while
// it is shown), and ImGui is not even started before the first show; SDL events reach it only to look for F1.
// Shown, the GL back end runs its overlay pass after the interface's each frame: the lines are projected through
// the view the main camera drew (taken in a world pass) and drawn beneath the panels, then the panels.
//
// A press the overlay wants (ImGui wants the mouse, or the press lands on one of its windows) is claimed through
// engine::Input's press claim ahead of whatever claim was there (the interface's, which it then asks), so that a
// press on a panel never aims. Likewise, while ImGui wants the keyboard (a field of it has the focus), the keys
// pressed are the overlay's alone (engine::Input::SetKeyboardCaptured). ImGui and its SDL and OpenGL back ends are
// inside this module only.
#include <functional>
#include <vector>

#include "engine/devoverlay/DebugLines.h"
#include "engine/math/Math.h"
#include "engine/render/RenderPasses.h"

union SDL_Event;
struct ImGuiContext;

namespace engine {

class SdlApplication;

struct DevOverlayOptions {
    // Called inside the overlay's ImGui frame, after the lines: the game's windows and widgets.
    std::function<void()> drawPanels;
    // Fills the world-space lines of this frame (the list comes in empty).
    std::function<void(DebugLines&)> collectLines;
    // Told each time the overlay is shown or hidden (F1 included).
    std::function<void(bool shown)> onShownChanged;
    bool shown = false;  // shown from the start
};

class DevOverlay {
public:
    // Draw order among the overlay passes: above the game's interface (100).
    static constexpr int kPassOrder = 1000;

    DevOverlay(SdlApplication& app, DevOverlayOptions options);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool shown() const { return shown_; }
    void SetShown(bool shown);
    void Toggle() { SetShown(!shown_); }

    // Whether a press at `position` (pixels of the picture, origin bottom-left, as engine::Input has it) belongs to
    // the overlay: it is shown and ImGui wants the mouse, or the point lies on one of the windows it last drew.
    bool WantsPress(Vector2 position) const;

    // The overlay that exists (one at a time); null when none.
    static DevOverlay* current() { return current_; }

private:
    struct WindowRect {
        Vector2 min, max;  // ImGui's units, origin top-left
    };

    void HandleEvent(const SDL_Event& event);
    void StartImGui();
    void DrawFrame(const OverlayView& view);
    void DrawLines(float scale);
    void RememberWindows();
    void ClaimPresses();
    void ReleasePresses();
    static bool ClaimPress(Vector2 position);

    static inline DevOverlay* current_ = nullptr;

    SdlApplication& app_;
    DevOverlayOptions options_;
    uint32_t listener_ = 0;
    bool shown_ = false;
    ImGuiContext* context_ = nullptr;
    RenderPassId worldPass_ = 0;
    RenderPassId overlayPass_ = 0;
    CameraView view_;
    bool haveView_ = false;
    DebugLines lines_;
    std::vector<WindowRect> windows_;
    float pictureHeight_ = 0;  // pixels of the last frame's picture
    float scale_ = 1;          // picture pixels per ImGui unit
    bool (*chainedClaim_)(Vector2) = nullptr;  // the claim that was set before ours
};

}  // namespace engine
