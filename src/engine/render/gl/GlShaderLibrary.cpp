/*
 * Keeps linked programs by shader name and prepares them for drawing with a material. Register
 * builds and stores a program, Find looks it up, and Bind makes it current and uploads the
 * material's values along with the frame-wide time and screen size. Those frame values are public
 * fields that must be set before Bind for a draw to see them.
 */
#include "engine/render/gl/GlShaderLibrary.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"

namespace engine::gl {

namespace {
// Does not own the library; whoever sets it must reset it to null before the library goes away.
ShaderLibrary* gCurrent = nullptr;
}

// The GL back end owns the library and sets it as current while it lives.
void SetCurrentShaderLibrary(ShaderLibrary* library) { gCurrent = library; }
ShaderLibrary* ShaderLibrary::current() { return gCurrent; }

bool ShaderLibrary::Register(const ShaderSource& source, std::string& error) {
    // The new program is built before the map is touched, so a failed compile leaves an earlier
    // shader of that name in use.
    std::optional<ShaderProgram> program = ShaderProgram::Create(source, error);
    if (!program) return false;
    // Replacing a name destroys the old program, so pointers to it from Find or Bind must not be
    // kept across a Register of the same name.
    programs_[source.name] = std::make_unique<ShaderProgram>(std::move(*program));
    reported_.erase(source.name);
    return true;
}

const ShaderProgram* ShaderLibrary::Find(std::string_view shaderName) {
    if (auto it = programs_.find(shaderName); it != programs_.end()) return it->second.get();
    if (!reported_.contains(shaderName)) {
        Log::Error("renderer: no shader named '{}'; its materials are not drawn", shaderName);
        // Remembering the name keeps a missing shader from logging again at each draw.
        reported_.emplace(std::string(shaderName), true);
    }
    return nullptr;
}

const ShaderProgram* ShaderLibrary::Bind(const Material& material, const MaterialPropertyBlock* block) {
    const ShaderProgram* program = Find(material.shader());
    if (!program) return nullptr;
    program->Use();
    for (const ShaderProgram::UniformInfo& u : program->uniforms()) {
        const PropertyValue* value = ResolveProperty(u.propertyId, material, block);
        // Falls back from the resolved value to the shader's default and then to zero. Something
        // is uploaded even for an unset property, because uniforms keep their values in the
        // program and would otherwise show those of the material drawn before.
        Vector4 v{0, 0, 0, 0};
        if (value)
            v = value->value;
        else if (const Vector4* d = program->DefaultFor(u.propertyId))
            v = *d;
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, v.x); break;
            case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
            case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
            case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, glm::value_ptr(v)); break;
            case GL_INT:
            // Only an Int property has its integer read directly; other values and defaults are
            // cut towards zero, so 2.7 uploads as 2.
            case GL_BOOL: glUniform1i(u.location, value && value->type == PropertyType::Int ? value->intValue : static_cast<int>(v.x)); break;
            default: break;  // samplers and matrices are the caller's
        }
    }
    if (program->uTime >= 0) glUniform1f(program->uTime, time);
    if (program->uScreenSize >= 0) glUniform2f(program->uScreenSize, screenWidth, screenHeight);
    return program;
}

}  // namespace engine::gl
