#pragma once
// A hidden SDL window with a GL 3.3 core context (SDL_VIDEODRIVER=offscreen gives one through EGL with no display),
// or an OpenGL ES 3.0 one. When no context of the flavour asked for can be made, error() says why. Picture tests
// take it through PictureTest.h, which puts the GL back end on it and reads the frames back.
#include <epoxy/gl.h>

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/app/LeakCheckPins.h"

namespace engine::testing {

enum class GlFlavour { Desktop, Es };  // desktop OpenGL 3.3 core; OpenGL ES 3.0, the phones' flavour

inline auto GlFlavours() { return ::testing::Values(GlFlavour::Desktop, GlFlavour::Es); }
inline std::string GlFlavourName(const ::testing::TestParamInfo<GlFlavour>& info) {
    return info.param == GlFlavour::Es ? "OpenGlEs3" : "DesktopOpenGl";
}

class GlTestContext {
public:
    GlTestContext(int width, int height, GlFlavour flavour) : GlTestContext(width, height, flavour == GlFlavour::Es) {}
    // `es` asks for OpenGL ES 3.0 instead of desktop 3.3 core (the phones' flavour).
    GlTestContext(int width, int height, bool es = false) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = std::string("window: ") + SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error_ = std::string("GL context: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window_, context_);
        PinLoadedLibrariesForLeakCheck();  // sanitizer builds: the GL driver's memory stays visible to the leak check
        if (es && epoxy_is_desktop_gl()) {
            error_ = "asked for OpenGL ES, the driver gave desktop OpenGL";
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        }
    }
    ~GlTestContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

}  // namespace engine::testing
