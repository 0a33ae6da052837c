#pragma once
// A vertex buffer (with its vertex array) rewritten every frame: it grows to the largest upload seen and then
// reuses its storage, so steady frames allocate nothing on the CPU or the GPU.
#include <cstddef>
#include <vector>

#include "engine/render/gl/GlHandles.h"

namespace engine::gl {

struct VertexAttribute {
    GLuint location;     // see AttributeLocation in GlShader.h
    GLint components;    // 1 to 4
    GLenum type;         // GL_FLOAT or GL_UNSIGNED_BYTE
    bool normalized;     // for bytes: 0..255 -> 0..1
    size_t offset;       // bytes from the vertex start
};

class DynamicVertexBuffer {
public:
    // Sets up the layout of one vertex of `stride` bytes.
    void Init(size_t stride, const std::vector<VertexAttribute>& attributes);
    // Uploads `bytes` bytes; binds the vertex array.
    void Upload(const void* data, size_t bytes);
    void Bind() const { glBindVertexArray(vao_.get()); }
    size_t stride() const { return stride_; }
    bool initialized() const { return static_cast<bool>(vao_); }

private:
    VertexArray vao_;
    Buffer vbo_;
    size_t stride_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine::gl
