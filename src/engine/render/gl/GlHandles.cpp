/*
 * Holds the two process-wide marks, alive flag and generation, that decide whether a handle's name
 * may still be deleted, plus the GL deletes that handles call.
 */
#include "engine/render/gl/GlHandles.h"

namespace engine::gl {

namespace {
// False at the start, so handles reset before a back end exists delete nothing.
bool gContextAlive = false;
unsigned gGeneration = 0;
}  // namespace

unsigned ContextGeneration() { return gGeneration; }
void NextContextGeneration() { ++gGeneration; }

bool GlContextAlive() { return gContextAlive; }
void SetGlContextAlive(bool alive) { gContextAlive = alive; }

void DeleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
void DeleteVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
void DeleteTexture(GLuint name) { glDeleteTextures(1, &name); }
void DeleteFramebuffer(GLuint name) { glDeleteFramebuffers(1, &name); }
void DeleteRenderbuffer(GLuint name) { glDeleteRenderbuffers(1, &name); }
void DeleteProgram(GLuint name) { glDeleteProgram(name); }
void DeleteShader(GLuint name) { glDeleteShader(name); }

}  // namespace engine::gl
