#pragma once
// Compiling and linking GLSL, with errors that name the shader and carry the driver's log.
// Sources are GLSL 330 core bodies written to stay valid GLSL ES 300: pass them without a #version line and
// CompileProgram puts the right header (and default precision for ES) in front.
#include <epoxy/gl.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl/GlHandles.h"

namespace engine::gl {

struct ShaderSource {
    std::string name;       // for messages and for materials to name the shader
    std::string vertex;     // body without #version
    std::string fragment;
};

// Attribute locations every program is linked with, so that vertex layouts are shared.
enum AttributeLocation : GLuint {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrUv = 2,
    kAttrColor = 3,
};

// Links a program from the two stages; on failure returns an empty program and sets `error` to
// "shader <name>: <stage> failed: <log>".
Program CompileProgram(const ShaderSource& source, std::string& error);

// A linked program with its active uniforms, looked up once.
class ShaderProgram {
public:
    static std::optional<ShaderProgram> Create(const ShaderSource& source, std::string& error);
    GLuint id() const { return program_.get(); }
    const std::string& name() const { return name_; }
    // -1 when the program has no such active uniform.
    GLint Uniform(std::string_view uniformName) const;
    void Use() const { glUseProgram(program_.get()); }

    struct UniformInfo {
        int propertyId;  // the material property of the same name
        GLint location;
        GLenum type;
    };
    const std::vector<UniformInfo>& uniforms() const { return uniforms_; }

private:
    std::string name_;
    Program program_;
    std::vector<UniformInfo> uniforms_;
};

}  // namespace engine::gl
