/*
 * Runs ImGui on top of the game's picture, driven by the app's SDL events and by two render passes
 * registered while it is shown. The world pass stores the camera's view; the overlay pass builds a
 * whole ImGui frame in DrawFrame and uses that view to put the debug lines on the background draw
 * list. Each drawn frame leaves behind window rectangles, a scale and a picture height, which
 * WantsPress tests later presses against. The ImGui context is made at the first show and kept
 * through hiding until destruction.
 */
#include "engine/devoverlay/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/app/SdlApplication.h"
#include "engine/devoverlay/LineProjection.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr float kLineThickness = 1.5f;  // ImGui units
// ImGui's shaders in the window context's own GLSL: 330 core on desktop GL, 300 es on OpenGL ES 3.
const char* GlslVersion(const SdlApplication& app) { return app.isGles() ? "#version 300 es" : "#version 330 core"; }

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
}  // namespace

// current_ is set before anything is shown, because the press claim is a plain function that finds
// the overlay through it.
DevOverlay::DevOverlay(SdlApplication& app, DevOverlayOptions options) : app_(app), options_(std::move(options)) {
    current_ = this;
    listener_ = app_.AddEventListener([this](const SDL_Event& event) { HandleEvent(event); });
    if (options_.shown) SetShown(true);
}

// Hiding comes first: it removes the render passes, whose callbacks hold this object, and gives
// the press claim back. The back ends then shut down while their context is still alive and
// current.
DevOverlay::~DevOverlay() {
    SetShown(false);
    app_.RemoveEventListener(listener_);
    if (context_) {
        ImGui::SetCurrentContext(context_);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context_);
    }
    if (current_ == this) current_ = nullptr;
}

void DevOverlay::StartImGui() {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini left in whatever folder the game was started from
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.92f;
    // The SDL back end ignores the context argument; the window's context is current here.
    ImGui_ImplSDL2_InitForOpenGL(app_.window(), nullptr);
    if (!ImGui_ImplOpenGL3_Init(GlslVersion(app_)))
        Log::Warning("development overlay: ImGui's OpenGL back end did not start");
}

// The early return keeps a repeated call from registering the passes twice, and onShownChanged
// hears of real changes only.
void DevOverlay::SetShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (shown_) {
        if (!context_) StartImGui();
        worldPass_ = RenderPasses::AddWorldPass([this](const CameraView& view) {
            view_ = view;
            haveView_ = true;
        });
        overlayPass_ = RenderPasses::AddOverlayPass([this](const OverlayView& view) { DrawFrame(view); }, kPassOrder);
        ClaimPresses();
    } else {
        RenderPasses::Remove(worldPass_);
        RenderPasses::Remove(overlayPass_);
        worldPass_ = overlayPass_ = 0;
        // Forgets the camera, so that the next show draws no lines through an outdated view;
        // DrawLines waits until the world pass has run again.
        haveView_ = false;
        windows_.clear();
        ReleasePresses();
        // The flag is otherwise refreshed in DrawFrame, which no longer runs, so the game's keys
        // would stay captured.
        Input::SetKeyboardCaptured(false);
    }
    if (options_.onShownChanged) options_.onShownChanged(shown_);
}

void DevOverlay::HandleEvent(const SDL_Event& event) {
    // Key repeats are skipped, or holding F1 would flip the overlay on and off. The press that
    // toggles is not passed on to ImGui.
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F1) {
        Toggle();
        return;
    }
    if (!shown_ || !context_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void DevOverlay::DrawFrame(const OverlayView& view) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // ImGui works in window units; the picture may have more pixels (a high-density screen) or another size
    // altogether (a screenshot), so its units are fitted to the picture drawn.
    ImGuiIO& io = ImGui::GetIO();
    // With a scale of 2, a picture 2560 pixels wide becomes 1280 units. A scale of zero falls back
    // to 1, which keeps the divisions here and in WantsPress defined.
    scale_ = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
    io.DisplaySize = ImVec2(static_cast<float>(view.widthPx) / scale_, static_cast<float>(view.heightPx) / scale_);
    io.DisplayFramebufferScale = ImVec2(scale_, scale_);
    pictureHeight_ = static_cast<float>(view.heightPx);
    ImGui::NewFrame();
    DrawLines(scale_);
    if (options_.drawPanels) options_.drawPanels();
    ImGui::Render();
    RememberWindows();
    Input::SetKeyboardCaptured(io.WantCaptureKeyboard);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The interface may have put its own claim in place meanwhile (a new event system): ours goes first again.
    ClaimPresses();
}

// The list is cleared before the early return, so no lines of an earlier frame linger. Projected
// pixels are divided by the scale: (800, 600) at scale 2 lands at (400, 300).
void DevOverlay::DrawLines(float scale) {
    lines_.Clear();
    if (!options_.collectLines || !haveView_) return;
    options_.collectLines(lines_);
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const Vector2 size(static_cast<float>(view_.widthPx), static_cast<float>(view_.heightPx));
    for (const DebugLine& line : lines_.lines()) {
        Vector2 a, b;
        if (!ProjectSegment(view_.viewProjection, size, line.from, line.to, a, b)) continue;
        draw->AddLine(ImVec2(a.x / scale, a.y / scale), ImVec2(b.x / scale, b.y / scale), ToImColor(line.color),
                      kLineThickness);
    }
}

void DevOverlay::RememberWindows() {
    windows_.clear();
    const ImGuiContext& g = *context_;
    for (const ImGuiWindow* window : g.Windows) {
        // ImGui keeps a window's record after the game stops submitting it; its older
        // LastFrameActive shows that it must not catch presses any more.
        if (window->LastFrameActive != g.FrameCount || window->Hidden) continue;
        if (window->Flags & ImGuiWindowFlags_NoMouseInputs) continue;
        windows_.push_back({{window->Pos.x, window->Pos.y}, {window->Pos.x + window->Size.x, window->Pos.y + window->Size.y}});
    }
}

// Presses count up from the bottom, ImGui down from the top, so y is flipped before scaling: in a
// picture 1080 high at scale 2, a press at (400, 880) is tested at (200, 100).
bool DevOverlay::WantsPress(Vector2 position) const {
    if (!shown_ || !context_) return false;
    // Read from the overlay's own context, so the answer does not depend on which ImGui context is
    // current.
    if (context_->IO.WantCaptureMouse) return true;
    const Vector2 p(position.x / scale_, (pictureHeight_ - position.y) / scale_);
    return std::any_of(windows_.begin(), windows_.end(), [p](const WindowRect& r) {
        return p.x >= r.min.x && p.x < r.max.x && p.y >= r.min.y && p.y < r.max.y;
    });
}

bool DevOverlay::ClaimPress(Vector2 position) {
    const DevOverlay* overlay = current_;
    if (!overlay) return false;
    if (overlay->WantsPress(position)) return true;
    return overlay->chainedClaim_ && overlay->chainedClaim_(position);
}

void DevOverlay::ClaimPresses() {
    const Input::PressClaim claim = Input::pressClaim();
    // Without this check our own function would be stored as the chained claim, and ClaimPress
    // would call itself without end.
    if (claim == &DevOverlay::ClaimPress) return;
    chainedClaim_ = claim;
    Input::SetPressClaim(&DevOverlay::ClaimPress);
}

void DevOverlay::ReleasePresses() {
    // Restores the earlier claim only while ours is still in place; a claim somebody set since
    // then is left alone.
    if (Input::pressClaim() == &DevOverlay::ClaimPress) Input::SetPressClaim(chainedClaim_);
    chainedClaim_ = nullptr;
}

}  // namespace engine
