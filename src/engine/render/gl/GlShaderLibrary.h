#pragma once
// The programs materials draw with, by shader name: the built-in ones (ShaderNames.h) and any registered by
// another module (the interface's SDF text shader). Lives with the GL back end; needs a current context.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/gl/GlShader.h"

namespace engine::gl {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class ShaderLibrary {
public:
    // Null when no GL back end lives.
    static ShaderLibrary* current();

    // Compiles and adds a shader under source.name (replacing one of that name); false with a reason.
    bool Register(const ShaderSource& source, std::string& error);
    // The program for a shader name; null (and one logged error per name) when unknown.
    const ShaderProgram* Find(std::string_view shaderName);
    // Whether a shader of that name is there, without reporting one that is not.
    bool Has(std::string_view shaderName) const { return programs_.find(shaderName) != programs_.end(); }

    // Uses the material's program and uploads its properties (block values win); "_Time" and "_ScreenSize" too.
    // Returns the program so the caller can set its own uniforms and draw; null when the shader is unknown.
    const ShaderProgram* Bind(const Material& material, const MaterialPropertyBlock* block = nullptr);

    // Frame-wide values the library uploads with every Bind.
    float time = 0;
    float screenWidth = 0;
    float screenHeight = 0;

private:
    std::unordered_map<std::string, std::unique_ptr<ShaderProgram>, StringHash, std::equal_to<>> programs_;
    std::unordered_map<std::string, bool, StringHash, std::equal_to<>> reported_;
};

// The GL back end makes its library current while it lives.
void SetCurrentShaderLibrary(ShaderLibrary* library);

// The sources of the built-in shaders.
const std::vector<ShaderSource>& BuiltinShaderSources();

// Shaders with an instanced variant: many meshes in one draw, each with its own model matrix and its own value
// of the material's main colour and main float (so tiles whose blocks set "_Background" still batch).
struct InstancedShader {
    const char* shader;
    const char* colorProperty;
    const char* floatProperty;  // empty when the shader has none
};
const std::vector<InstancedShader>& InstancedShaders();
inline constexpr const char* kInstancedSuffix = "#Instanced";
// The source with INSTANCED defined, named shader + kInstancedSuffix.
ShaderSource InstancedVariant(const ShaderSource& source);

}  // namespace engine::gl
