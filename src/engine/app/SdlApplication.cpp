#include "engine/app/SdlApplication.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>

#include "engine/app/LeakCheckPins.h"
#include "engine/core/Engine.h"

namespace engine {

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

int SdlApplication::InitVideo() {
    if (ownsVideo_) return 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(std::string("SDL video: ") + SDL_GetError());
    ownsVideo_ = true;
    return 0;
}

int SdlApplication::Open(const SdlAppOptions& options) {
    if (window_) return 0;
    if (const int code = InitVideo()) return code;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into targets of its own and copies the picture to the window: no depth buffer here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::max(1, options.width), height = std::max(1, options.height);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) return Fail(std::string("window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string reason = std::string("OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return Fail(reason);
    }
    SDL_GL_MakeCurrent(window_, context_);
    PinLoadedLibrariesForLeakCheck();  // the GL driver is loaded by now
    // Some drivers refuse a swap interval (GLX under Xvfb): harmless, the frame loop runs unthrottled then.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        spdlog::info("vsync not available: {}", SDL_GetError());
    fullscreen_ = options.fullscreen;
    quit_ = false;
    active_ = true;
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

void SdlApplication::Dispatch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: SetActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: SetActive(true); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: SetActive(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: SetActive(true); break;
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
    if (SDL_SetWindowFullscreen(window_, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = next;
    else
        spdlog::warn("fullscreen toggle failed: {}", SDL_GetError());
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

int SdlApplication::Run(Engine& engine, int maxFrames) {
    if (!window_) return 0;
    auto previousFrameStart = std::move(engine.onFrameStart);
    engine.onFrameStart = [this] { PumpEvents(); };
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = 1.0f / 60.0f;  // the first frame has no measured predecessor
    int frames = 0;
    while (!quit_ && (maxFrames <= 0 || frames < maxFrames)) {
        engine.Tick(dt);
        ++frames;
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
    }
    engine.onFrameStart = std::move(previousFrameStart);
    return frames;
}

}  // namespace engine
