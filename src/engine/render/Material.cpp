/*
 * Keeps shader properties under integer ids and finds the value a draw uses. One process-wide
 * table gives each new name the next id, and materials and property blocks store their values by
 * id in a PropertySet. Getters pass what Find returns to readers that check the type, while
 * ResolveProperty hands back the stored entry itself. The table has no lock, so calls that may add
 * names must not overlap between threads.
 */
#include "engine/render/Material.h"

#include <deque>
#include <unordered_map>

#include "engine/render/ShaderNames.h"

namespace engine {

namespace {
// The transparent hash, with std::equal_to<>, lets find take a string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct PropertyNames {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // stable addresses for PropertyName
};
PropertyNames& Names() {
    static PropertyNames table;
    return table;
}

RenderQueue DefaultQueue(std::string_view shader) {
    for (const char* transparent : {Shaders::kOverlay, Shaders::kLine, Shaders::kParticle, Shaders::kSprite})
        if (shader == transparent) return RenderQueue::Transparent;
    return RenderQueue::Opaque;
}
}  // namespace

int PropertyToID(std::string_view name) {
    PropertyNames& table = Names();
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    // The id is the index the name is about to take: the first gets 0, the second 1. Both
    // containers must therefore grow together, and names must not be removed.
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(table.names.back(), id);
    return id;
}

const std::string& PropertyName(int id) {
    static const std::string unknown = "<unknown property>";
    const PropertyNames& table = Names();
    if (id < 0 || static_cast<size_t>(id) >= table.names.size()) return unknown;
    return table.names[static_cast<size_t>(id)];
}

// Reuses the entry with this id, changing its type if needed, so an id appears at most once. The
// reference holds only until another value is added.
PropertyValue& PropertySet::Slot(int id, PropertyType type) {
    for (PropertyValue& v : values_)
        if (v.id == id) {
            v.type = type;
            return v;
        }
    values_.push_back(PropertyValue{id, type, {0, 0, 0, 0}, 0});
    return values_.back();
}

void PropertySet::SetFloat(int id, float v) { Slot(id, PropertyType::Float).value = {v, 0, 0, 0}; }
void PropertySet::SetInt(int id, int v) {
    PropertyValue& slot = Slot(id, PropertyType::Int);
    slot.intValue = v;
    // The float copy serves readers of the raw value; GetFloat still returns 0 for an Int entry.
    slot.value = {static_cast<float>(v), 0, 0, 0};
}
void PropertySet::SetColor(int id, Color c) { Slot(id, PropertyType::Color).value = c.ToVector4(); }

const PropertyValue* PropertySet::Find(int id) const {
    for (const PropertyValue& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

namespace {
float ReadFloat(const PropertyValue* v) { return v && v->type == PropertyType::Float ? v->value.x : 0.0f; }
int ReadInt(const PropertyValue* v) { return v && v->type == PropertyType::Int ? v->intValue : 0; }
Color ReadColor(const PropertyValue* v) {
    return v && v->type == PropertyType::Color ? Color::FromVector4(v->value) : Color::Clear();
}
}  // namespace

// Members initialise in declaration order, so name and renderQueue read shaderName before shader_
// moves from it.
Material::Material(std::string shaderName, std::string materialName)
    : name(materialName.empty() ? shaderName : std::move(materialName)),
      renderQueue(DefaultQueue(shaderName)),
      shader_(std::move(shaderName)) {}

Material::Material(const Material& other)
    : name(other.name + " (Instance)"),
      renderQueue(other.renderQueue),
      cullBackFaces(other.cullBackFaces),
      shader_(other.shader_),
      props_(other.props_) {}

// Replaces a queue set by hand, but keeps the property values.
void Material::SetShader(std::string shaderName) {
    renderQueue = DefaultQueue(shaderName);
    shader_ = std::move(shaderName);
}

float Material::GetFloat(int id) const { return ReadFloat(props_.Find(id)); }
int Material::GetInt(int id) const { return ReadInt(props_.Find(id)); }
Color Material::GetColor(int id) const { return ReadColor(props_.Find(id)); }

Color Material::color() const {
    static const int id = PropertyToID(ShaderProps::kColor);
    const PropertyValue* v = props_.Find(id);
    // A missing main colour reads as white, whereas GetColor gives transparent black.
    return v ? ReadColor(v) : Color::White();
}
void Material::SetColorMain(Color c) {
    static const int id = PropertyToID(ShaderProps::kColor);
    props_.SetColor(id, c);
}

// Even a read interns its name, so asking for an unknown property adds it to the table.
float MaterialPropertyBlock::GetFloat(std::string_view p) const { return ReadFloat(props_.Find(PropertyToID(p))); }
int MaterialPropertyBlock::GetInt(std::string_view p) const { return ReadInt(props_.Find(PropertyToID(p))); }
Color MaterialPropertyBlock::GetColor(std::string_view p) const { return ReadColor(props_.Find(PropertyToID(p))); }

const PropertyValue* ResolveProperty(int id, const Material& material, const MaterialPropertyBlock* block) {
    // The block wins on id alone, even when its value has another type than the material's.
    if (block)
        if (const PropertyValue* v = block->properties().Find(id)) return v;
    return material.properties().Find(id);
}

}  // namespace engine
