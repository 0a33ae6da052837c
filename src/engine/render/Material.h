#pragma once
// Materials: a shader name plus named float, int and colour properties. Renderers share a material through a
// shared_ptr; `Renderer::material()` gives the renderer its own copy. A property block holds per-renderer
// overrides that win over the material's values without touching the material.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

// Property names are interned once; the id is stable for the process. Looking a name up allocates only the
// first time that name is seen.
int PropertyToID(std::string_view name);
const std::string& PropertyName(int id);

enum class PropertyType : uint8_t { Float, Int, Color };

struct PropertyValue {
    int id = -1;
    PropertyType type = PropertyType::Float;
    Vector4 value{0, 0, 0, 0};  // a float in x; a colour in xyzw
    int intValue = 0;
};

// An ordered small set of property values keyed by id (materials hold a handful, so a flat array wins).
class PropertySet {
public:
    void SetFloat(int id, float v);
    void SetInt(int id, int v);
    void SetColor(int id, Color c);
    const PropertyValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Clear() { values_.clear(); }
    // Room for `count` values, so that filling or copying into the set later allocates nothing.
    void Reserve(size_t count) { values_.reserve(count); }
    bool empty() const { return values_.empty(); }
    const std::vector<PropertyValue>& values() const { return values_; }

private:
    PropertyValue& Slot(int id, PropertyType type);
    std::vector<PropertyValue> values_;
};

// Where a material draws: opaque first (front to back), then transparent (back to front).
enum class RenderQueue : int { Opaque = 2000, Transparent = 3000, Overlay = 4000 };

class Material {
public:
    explicit Material(std::string shaderName, std::string materialName = {});
    // A copy keeps the shader and every value; its name gets " (Instance)".
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shaderName);
    // Opaque or transparent; the built-in shaders set it, scene data may change it.
    RenderQueue renderQueue = RenderQueue::Opaque;
    // Opaque meshes skip their back faces (the generated meshes wind counter-clockwise seen from outside);
    // turn off for open or one-sided meshes seen from both sides. Transparent draws never cull.
    bool cullBackFaces = true;

    void SetFloat(std::string_view property, float v) { props_.SetFloat(PropertyToID(property), v); }
    void SetInt(std::string_view property, int v) { props_.SetInt(PropertyToID(property), v); }
    void SetColor(std::string_view property, Color c) { props_.SetColor(PropertyToID(property), c); }
    void SetFloat(int id, float v) { props_.SetFloat(id, v); }
    void SetInt(int id, int v) { props_.SetInt(id, v); }
    void SetColor(int id, Color c) { props_.SetColor(id, c); }
    // Missing properties read as 0 (floats, ints) and transparent black (colours), as do values of another type.
    float GetFloat(std::string_view property) const { return GetFloat(PropertyToID(property)); }
    int GetInt(std::string_view property) const { return GetInt(PropertyToID(property)); }
    Color GetColor(std::string_view property) const { return GetColor(PropertyToID(property)); }
    float GetFloat(int id) const;
    int GetInt(int id) const;
    Color GetColor(int id) const;
    bool HasProperty(std::string_view property) const { return props_.Has(PropertyToID(property)); }
    // "_Color", the main colour, for the common case.
    Color color() const;
    void SetColorMain(Color c);

    const PropertySet& properties() const { return props_; }

private:
    std::string shader_;
    PropertySet props_;
};

// Per-renderer overrides (see Renderer::SetPropertyBlock). Values here win over the material's.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view property, float v) { props_.SetFloat(PropertyToID(property), v); }
    void SetInt(std::string_view property, int v) { props_.SetInt(PropertyToID(property), v); }
    void SetColor(std::string_view property, Color c) { props_.SetColor(PropertyToID(property), c); }
    float GetFloat(std::string_view property) const;
    int GetInt(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return props_.Has(PropertyToID(property)); }
    void Clear() { props_.Clear(); }
    void Reserve(size_t count) { props_.Reserve(count); }
    bool isEmpty() const { return props_.empty(); }
    const PropertySet& properties() const { return props_; }

private:
    PropertySet props_;
};

// The value a draw uses: the block's when it has one, else the material's, else null.
const PropertyValue* ResolveProperty(int id, const Material& material, const MaterialPropertyBlock* block);

}  // namespace engine
