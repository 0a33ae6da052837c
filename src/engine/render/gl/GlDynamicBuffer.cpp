/*
 * Keeps one interleaved vertex buffer that Init lays out and Upload refills from its start; Init
 * must come first.
 */
#include "engine/render/gl/GlDynamicBuffer.h"

namespace engine::gl {

void DynamicVertexBuffer::Init(size_t stride, const std::vector<VertexAttribute>& attributes) {
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    vao_.Reset(vao);
    vbo_.Reset(vbo);
    stride_ = stride;
    // The new buffer has no storage yet, so 0 makes the first Upload with data allocate.
    capacity_ = 0;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
}

void DynamicVertexBuffer::Upload(const void* data, size_t bytes) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    // 100 bytes reserve 150; a later 140 fits, and 151 reserves 226. The buffer keeps its name, so
    // the layout stays valid.
    if (bytes > capacity_) {
        // Grow with headroom so that a slowly growing count does not reallocate every frame.
        capacity_ = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::gl
