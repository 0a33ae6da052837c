#pragma once
// Move-only owners of GL object names, so that nothing is freed by hand. Deleting needs a live context: when the
// GL back end has gone (GlContextAlive false) the names are dropped with it instead.
#include <epoxy/gl.h>

#include <utility>

namespace engine::gl {

// Set by the GL back end while its context lives.
bool GlContextAlive();
void SetGlContextAlive(bool alive);
// Bumped for each GL back end made: GPU copies tagged with an older one belong to a context that is gone.
unsigned ContextGeneration();
void NextContextGeneration();

template <void (*Deleter)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    // Forgets the name without deleting it (its context is gone).
    GLuint Release() { return std::exchange(name_, 0); }
    void Reset(GLuint name = 0) {
        if (name_ != 0 && GlContextAlive()) Deleter(name_);
        name_ = name;
    }

private:
    GLuint name_ = 0;
};

void DeleteBuffer(GLuint name);
void DeleteVertexArray(GLuint name);
void DeleteTexture(GLuint name);
void DeleteFramebuffer(GLuint name);
void DeleteRenderbuffer(GLuint name);
void DeleteProgram(GLuint name);
void DeleteShader(GLuint name);

using Buffer = GlHandle<DeleteBuffer>;
using VertexArray = GlHandle<DeleteVertexArray>;
using Texture = GlHandle<DeleteTexture>;
using Framebuffer = GlHandle<DeleteFramebuffer>;
using Renderbuffer = GlHandle<DeleteRenderbuffer>;
using Program = GlHandle<DeleteProgram>;
using Shader = GlHandle<DeleteShader>;

}  // namespace engine::gl
