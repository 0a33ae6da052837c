#pragma once
// Compiling and linking GLSL, with errors that name the shader and carry the driver's log.
// Sources are GLSL 330 core bodies written to stay valid GLSL ES 300: pass them without a #version line and
// CompileProgram puts the right header (and default precision for ES) in front.
#include <epoxy/gl.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/GlHandles.h"

namespace engine::gl {

struct ShaderSource {
    std::string name;       // for messages and for materials to name the shader
    std::string vertex;     // body without #version
    std::string fragment;
    // Values of material properties that a material leaves unset (colours in xyzw, floats and ints in x).
    std::vector<std::pair<std::string, Vector4>> defaults;
};

// Attribute locations every program is linked with, so that vertex layouts are shared.
enum AttributeLocation : GLuint {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrUv = 2,
    kAttrColor = 3,
    kAttrInstanceModel = 4,  // a mat4: locations 4 to 7
    kAttrInstanceColor = 8,
    kAttrInstanceExtra = 9,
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
    // The shader's value for a property the material leaves unset; null when it has none (then 0 is used).
    const Vector4* DefaultFor(int propertyId) const;
    // Locations the renderer sets itself (-1 when unused).
    GLint uModel = -1, uViewProjection = -1, uNormalMatrix = -1, uMainTex = -1, uTime = -1, uScreenSize = -1;
    GLint uLightDir = -1, uLightColor = -1, uSkyAmbient = -1, uGroundAmbient = -1, uCameraPos = -1, uFogColor = -1,
          uFogRange = -1, uAlphaFromRed = -1;

private:
    std::string name_;
    Program program_;
    std::vector<UniformInfo> uniforms_;
    std::vector<std::pair<int, Vector4>> defaults_;
};

}  // namespace engine::gl
