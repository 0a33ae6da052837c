#pragma once
// Layers 0..31 and the 32-bit masks that queries take. Layer 0 is "Default"; the game names the others.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr uint32_t kNothing = 0u;

    uint32_t value = kEverything;

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1u << static_cast<unsigned>(layer))) != 0;
    }
    static constexpr LayerMask Of(int layer) {
        return LayerMask{layer >= 0 && layer < kLayerCount ? 1u << static_cast<unsigned>(layer) : 0u};
    }
    constexpr operator uint32_t() const { return value; }

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" when unnamed or out of range).
    static std::string LayerToName(int layer);
    // Names a layer; false (and the name is not kept) when the layer is out of range or the name is empty.
    static bool SetLayerName(int layer, std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Back to only "Default" named (tests start from a known table).
    static void ResetNames();
};

}  // namespace engine
