#include "engine/app/SdlApplication.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/app/LeakCheckPins.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Drivers that open no window anyone sees (dummy with evdev input is one): never a fallback.
bool IsWindowless(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

// libwayland finds the compositor's socket in XDG_RUNTIME_DIR unless it is handed one or WAYLAND_DISPLAY is a path;
// without any of them it cannot connect and prints its complaint on the terminal, so the driver is not tried.
bool WaylandReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return IsSet("WAYLAND_SOCKET") || IsSet("XDG_RUNTIME_DIR") || (display && display[0] == '/');
}

const char* GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

SdlApplication::~SdlApplication() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlApplication::Fail(const std::string& what) {
    error_ = "no display: run with --headless, or set SDL_VIDEODRIVER=offscreen for an offscreen GL window (" +
             what + ")";
    std::fprintf(stderr, "%s\n", error_.c_str());
    return kNoDisplayExitCode;
}

int SdlApplication::InitVideo(bool offscreenAllowed) {
    if (ownsVideo_) return 0;
    if (offscreenAllowed || IsSet("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(std::string("SDL video: ") + SDL_GetError());
    } else if (const int code = InitDisplayDriver()) {
        return code;
    }
    ownsVideo_ = true;
    return 0;
}

// SDL's own order of drivers, less the windowless ones and a Wayland that cannot be there.
int SdlApplication::InitDisplayDriver() {
    std::string tried;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view driver = SDL_GetVideoDriver(i);
        if (IsWindowless(driver) || (driver == "wayland" && !WaylandReachable())) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.data());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return 0;
        if (!tried.empty()) tried += "; ";
        tried += std::string(driver) + ": " + SDL_GetError();
    }
    return Fail("no video device: " + (tried.empty() ? std::string("SDL has no driver that shows a window") : tried));
}

// The window with its context current; false (and nothing left behind) when either cannot be made.
bool SdlApplication::MakeWindow(const SdlAppOptions& options, bool gles, std::string& outError) {
    // On X11 an ES context then goes through EGL too, as on the phones, instead of GLX's ES profile.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, gles ? "1" : "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into targets of its own and copies the picture to the window: no depth buffer here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::max(1, options.width), height = std::max(1, options.height);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        outError = std::string("window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        outError = std::string(gles ? "OpenGL ES 3.0 context: " : "OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        // The next try may need the other library (EGL and GLES rather than GLX).
        SDL_GL_UnloadLibrary();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    gles_ = gles;
    return true;
}

int SdlApplication::Open(const SdlAppOptions& options) {
    if (window_) return 0;
    if (const int code = InitVideo(options.offscreenAllowed)) return code;
    // Desktop OpenGL first unless ES is asked for; ES when desktop cannot be made (a driver with GLES only).
    std::string desktopError, error;
    const bool made = (!options.gles && MakeWindow(options, false, desktopError)) || MakeWindow(options, true, error);
    if (!made) return Fail(desktopError.empty() || desktopError == error ? error : desktopError + "; " + error);
    if (!desktopError.empty())
        Log::Warning("OpenGL ES 3.0 in place of desktop OpenGL, which could not start ({})", desktopError);
    Log::Info("OpenGL: {} on {}", GlString(GL_VERSION), GlString(GL_RENDERER));
    PinLoadedLibrariesForLeakCheck();  // the GL driver is loaded by now
    // Some drivers refuse a swap interval (GLX under Xvfb): harmless, the frame loop runs unthrottled then.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info("vsync not available: {}", SDL_GetError());
    fullscreen_ = options.fullscreen;
    quit_ = false;
    active_ = true;
    visible_ = true;
    return 0;
}

SdlApplication::ListenerId SdlApplication::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void SdlApplication::RemoveEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SdlApplication::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (onActiveChanged) onActiveChanged(active);
}

void SdlApplication::GoAway(bool outOfSight) {
    SetActive(false);
    if (outOfSight) visible_ = false;
}

void SdlApplication::ComeBack() {
    visible_ = true;
    SetActive(true);
}

void SdlApplication::Dispatch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_TERMINATING: quit_ = true; break;
        // Going away: out of sight as well as inactive, except for a plain loss of focus. Coming back: any sign
        // of it makes the window active and in sight again, so that no missed event leaves the loop asleep.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: GoAway(true); break;
        case SDL_APP_DIDENTERFOREGROUND: ComeBack(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: GoAway(false); break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED: GoAway(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: ComeBack(); break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED: visible_ = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (onResize) {
                        int w = 0, h = 0;
                        GetDrawableSize(w, h);
                        onResize(w, h);
                    }
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            if (event.key.keysym.sym == SDLK_F12 && onScreenshotKey) onScreenshotKey();
            break;
        default: break;
    }
    // Index loop: a listener may add another (it hears the next event on).
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].call(event);
}

bool SdlApplication::PumpEvents() {
    if (!window_) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Dispatch(event);
    return !quit_;
}

void SdlApplication::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void SdlApplication::ToggleFullscreen() {
    if (!window_) return;
    const bool next = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("fullscreen toggle failed: {}", SDL_GetError());
        return;
    }
    fullscreen_ = next;
    if (onFullscreenChanged) onFullscreenChanged(next);
}

void SdlApplication::GetDrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width <= 0 || height <= 0) GetWindowSize(width, height);
}

void SdlApplication::GetWindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void SdlApplication::WaitUntilVisible() {
    SDL_Event event;
    while (!visible_ && !quit_)
        if (SDL_WaitEvent(&event)) Dispatch(event);
}

int SdlApplication::Run(Engine& engine, int maxFrames) {
    if (!window_) return 0;
    auto previousFrameStart = std::move(engine.onFrameStart);
    auto previousRender = std::move(engine.onRender);
    engine.onFrameStart = [this] { PumpEvents(); };
    // The events come in at the frame's start: a frame that learns there that the window went out of sight
    // still runs its update but draws nothing.
    engine.onRender = [this, &previousRender] {
        if (visible_ && previousRender) previousRender();
    };
    constexpr float kFirstFrame = 1.0f / 60.0f;  // a frame with no measured predecessor
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = kFirstFrame;
    int frames = 0;
    while (!quit_ && (maxFrames <= 0 || frames < maxFrames)) {
        if (!visible_) {
            WaitUntilVisible();
            last = SDL_GetPerformanceCounter();
            dt = kFirstFrame;
            continue;
        }
        engine.Tick(dt);
        ++frames;
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
    }
    engine.onFrameStart = std::move(previousFrameStart);
    engine.onRender = std::move(previousRender);
    return frames;
}

}  // namespace engine
