/*
 * Turns a pair of GLSL bodies into a linked program and records where its uniforms live.
 * ShaderProgram::Create calls CompileProgram, which compiles both stages, fixes the attribute
 * locations and links; Create then asks the driver for the active uniforms and sorts them into
 * material properties and the renderer's own locations. A failing step writes its reason to
 * `error` and hands back an empty handle, which Create turns into nullopt. A GL context must be
 * current throughout.
 */
#include "engine/render/gl/GlShader.h"

#include "engine/render/Material.h"

namespace engine::gl {

namespace {
std::string Header(GLenum stage) {
    // Desktop contexts get GLSL 330 core; ES contexts get 300 es with the precision ES wants.
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    // ES gives fragment shaders mediump ints by default but vertex shaders highp ones, so only the
    // fragment header raises int precision.
    return stage == GL_FRAGMENT_SHADER ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                       : "#version 300 es\nprecision highp float;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating NUL and is 0 when there is no log. Keeping at
    // least one character gives data() a place to point to; that lone NUL is trimmed below, and
    // the fallback text is returned.
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log.empty() ? "no log from the driver" : log;
}

Shader CompileStage(GLenum stage, const std::string& body, const std::string& name, std::string& error) {
    Shader shader(glCreateShader(stage));
    const std::string full = Header(stage) + body;
    // A null length array makes GL read up to the NUL, which c_str() provides. GL copies the text
    // during glShaderSource, so `full` only has to live until then.
    const char* text = full.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = 0;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = "shader " + name + ": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " stage failed to compile: " + InfoLog(shader.get(), false);
        // The log is read before this return, while the shader object still exists.
        return {};
    }
    return shader;
}
}  // namespace

Program CompileProgram(const ShaderSource& source, std::string& error) {
    // Checked before any GL object is made, so an incomplete source costs no driver work.
    if (source.vertex.empty() || source.fragment.empty()) {
        error = "shader " + source.name + ": a stage has no source";
        return {};
    }
    Shader vs = CompileStage(GL_VERTEX_SHADER, source.vertex, source.name, error);
    // CompileStage has already filled `error` with the stage and the log.
    if (!vs) return {};
    Shader fs = CompileStage(GL_FRAGMENT_SHADER, source.fragment, source.name, error);
    if (!fs) return {};
    Program program(glCreateProgram());
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    // Bindings take effect at the next link, so they must come before glLinkProgram. Binding a
    // name that the shader does not declare is allowed, which lets one list serve programs that
    // use only some of the attributes.
    glBindAttribLocation(program.get(), kAttrPosition, "aPosition");
    glBindAttribLocation(program.get(), kAttrNormal, "aNormal");
    glBindAttribLocation(program.get(), kAttrUv, "aUv");
    glBindAttribLocation(program.get(), kAttrColor, "aColor");
    glBindAttribLocation(program.get(), kAttrInstanceModel, "aInstanceModel");
    glBindAttribLocation(program.get(), kAttrInstanceColor, "aInstanceColor");
    glBindAttribLocation(program.get(), kAttrInstanceExtra, "aInstanceExtra");
    glLinkProgram(program.get());
    GLint ok = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader " + source.name + ": linking failed: " + InfoLog(program.get(), true);
        return {};
    }
    return program;
}

std::optional<ShaderProgram> ShaderProgram::Create(const ShaderSource& source, std::string& error) {
    Program program = CompileProgram(source, error);
    if (!program) return std::nullopt;
    ShaderProgram result;
    result.name_ = source.name;
    result.program_ = std::move(program);
    // Read from result.program_, because the local handle has been moved from.
    const GLuint id = result.program_.get();
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    char nameBuffer[128];
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        // `length` leaves out the terminating NUL, so the string below is built from exactly the
        // characters written. With this buffer a name can have up to 127 characters.
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof nameBuffer, &length, &size, &type, nameBuffer);
        const std::string uniformName(nameBuffer, static_cast<size_t>(length));
        // Material properties are the uniforms named like "_Background"; the renderer's own start with "u".
        if (uniformName.empty() || uniformName[0] != '_') continue;
        // These three start with an underscore but are not material properties:
        // ShaderLibrary::Bind uploads the time and the screen size, and the drawing code sets the
        // texture unit. Their locations are stored separately below.
        if (uniformName == "_Time" || uniformName == "_ScreenSize" || uniformName == "_MainTex") continue;
        // The index of an active uniform is not its location, so the location is looked up by
        // name. The type is kept because Bind picks the glUniform call from it.
        result.uniforms_.push_back({PropertyToID(uniformName), glGetUniformLocation(id, uniformName.c_str()), type});
    }
    // Defaults are stored by property id, whether or not the program has an active uniform of that
    // name.
    for (const auto& [propertyName, value] : source.defaults) result.defaults_.emplace_back(PropertyToID(propertyName), value);
    // A name the linker dropped gives -1, and glUniform calls ignore location -1, so callers can
    // set most of these without a check.
    result.uModel = glGetUniformLocation(id, "uModel");
    result.uViewProjection = glGetUniformLocation(id, "uViewProjection");
    result.uNormalMatrix = glGetUniformLocation(id, "uNormalMatrix");
    result.uMainTex = glGetUniformLocation(id, "_MainTex");
    result.uTime = glGetUniformLocation(id, "_Time");
    result.uScreenSize = glGetUniformLocation(id, "_ScreenSize");
    result.uLightDir = glGetUniformLocation(id, "uLightDir");
    result.uLightColor = glGetUniformLocation(id, "uLightColor");
    result.uSkyAmbient = glGetUniformLocation(id, "uSkyAmbient");
    result.uGroundAmbient = glGetUniformLocation(id, "uGroundAmbient");
    result.uCameraPos = glGetUniformLocation(id, "uCameraPos");
    result.uFogColor = glGetUniformLocation(id, "uFogColor");
    result.uFogRange = glGetUniformLocation(id, "uFogRange");
    result.uAlphaFromRed = glGetUniformLocation(id, "uAlphaFromRed");
    return result;
}

// Asks the driver on each call, unlike the stored locations. The copy is needed because a
// string_view may lack the NUL that GL expects.
GLint ShaderProgram::Uniform(std::string_view uniformName) const {
    const std::string n(uniformName);
    return glGetUniformLocation(program_.get(), n.c_str());
}

// A linear search in which the first entry for an id wins. The pointer refers into defaults_, so
// it is good only while this program exists.
const Vector4* ShaderProgram::DefaultFor(int propertyId) const {
    for (const auto& [id, value] : defaults_)
        if (id == propertyId) return &value;
    return nullptr;
}

}  // namespace engine::gl
