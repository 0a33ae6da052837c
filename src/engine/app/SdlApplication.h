#pragma once
// The window the game runs in: SDL2 with an OpenGL 3.3 core context (or OpenGL ES 3.0, the phones' flavour, when
// asked or when no desktop context can be made), portrait 540 x 960 by default, resizable, high-density aware, F11
// for fullscreen, vsync, and a clean exit when the window closes. Each frame it pumps SDL's events and hands every
// one to the registered listeners (the SDL input back end is one). While the window is hidden, minimised or the
// app is in the background, Run draws nothing and sleeps in SDL's event wait until it is back.
//
// SDL's windowless drivers (offscreen, dummy) count as no display unless they are asked for: by SDL_VIDEODRIVER or
// by a window nobody looks at (SdlAppOptions::offscreenAllowed). Otherwise SDL would fall back to them and the game
// would run where no one can see it.
//
//   SdlApplication app;
//   if (int code = app.Open({})) return code;   // no display: one line saying so, and an exit code
//   ... make the renderer (the context is current now), attach it to the engine ...
//   app.Run(engine);                            // until the window closes (or N frames)
//
// This header includes no SDL: events reach listeners as SDL_Event, forward-declared.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Engine;

struct SdlAppOptions {
    std::string title = "Tileleap";
    int width = 540;   // window coordinates; the drawable may be larger on high-density screens
    int height = 960;
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;  // for screenshots and tests
    bool gles = false;    // OpenGL ES 3.0 through EGL instead of desktop OpenGL 3.3 core
    // A window nobody looks at (pictures, tests): any driver SDL picks will do, the offscreen one included.
    bool offscreenAllowed = false;
};

class SdlApplication {
public:
    // The exit code Open returns when no window can be made (no display, no GL).
    static constexpr int kNoDisplayExitCode = 3;

    SdlApplication() = default;
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // Starts SDL's video (Open does it when it has not been done), so that a start-up can time it on its own.
    // 0 on success; otherwise prints the one line Open would and returns kNoDisplayExitCode. Unless SDL_VIDEODRIVER
    // names a driver or `offscreenAllowed`, only drivers that show a window are tried.
    int InitVideo(bool offscreenAllowed = false);
    // Opens the window and makes its GL context current. 0 on success; otherwise prints one line naming the
    // reason ("no display: run with --headless ...") and returns kNoDisplayExitCode.
    int Open(const SdlAppOptions& options);
    bool isOpen() const { return window_ != nullptr; }
    // True when the context is OpenGL ES (asked for, or the fallback when desktop GL could not be made).
    bool isGles() const { return gles_; }
    const std::string& error() const { return error_; }

    using ListenerId = uint32_t;
    ListenerId AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(ListenerId id);

    // false when the window loses focus, is hidden or minimised or the app goes to the background; true when it
    // is back. Called once per change (the game pauses here).
    std::function<void(bool active)> onActiveChanged;
    // F11 (or ToggleFullscreen) changed the window to or from fullscreen.
    std::function<void(bool fullscreen)> onFullscreenChanged;
    // F12 was pressed (the renderer saves the next frame).
    std::function<void()> onScreenshotKey;
    // The drawable size changed (pixels).
    std::function<void(int width, int height)> onResize;

    // Reads all waiting events and dispatches them; false once the app should close.
    bool PumpEvents();
    void SwapBuffers();
    void ToggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }
    bool isActive() const { return active_; }
    // False while the window is hidden or minimised or the app is in the background: nothing is drawn then.
    bool isVisible() const { return visible_; }

    // Pixels the GL picture has (larger than the window size on high-density screens).
    void GetDrawableSize(int& width, int& height) const;
    void GetWindowSize(int& width, int& height) const;

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Runs the engine in real time, pumping events at the start of each frame, until the window closes or
    // `maxFrames` frames ran (when positive). Returns the number of frames run. A frame that starts with the window
    // out of sight runs without drawing, and then the loop waits on SDL's events (no frames, no busy loop) until
    // the window is back; the time away does not count as a frame's time.
    int Run(Engine& engine, int maxFrames = -1);

    SDL_Window* window() const { return window_; }

private:
    int Fail(const std::string& what);
    int InitDisplayDriver();
    bool MakeWindow(const SdlAppOptions& options, bool gles, std::string& outError);
    void Dispatch(const SDL_Event& event);
    void SetActive(bool active);
    void GoAway(bool outOfSight);
    void ComeBack();
    void WaitUntilVisible();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool active_ = true;
    bool visible_ = true;
    bool gles_ = false;
    std::string error_;
    struct Listener {
        ListenerId id;
        std::function<void(const SDL_Event&)> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
