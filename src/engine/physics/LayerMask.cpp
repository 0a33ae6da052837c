/*
 * Translates between layer names, layer numbers and masks through one table shared by all callers.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static std::array<std::string, LayerMask::kLayerCount> names{"Default"};
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Must start from kNothing, because a default LayerMask holds every layer.
    LayerMask mask{kNothing};
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask.value |= 1u << static_cast<unsigned>(layer);
    return mask;
}

void LayerMask::ResetNames() {
    Names() = {};
    Names()[0] = "Default";
}

}  // namespace engine
