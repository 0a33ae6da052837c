/*
 * Gives each haptic pattern its fixed name by using the enum's number as an index.
 */
#include "engine/haptics/HapticTypes.h"

#include <array>

namespace engine {

std::string_view HapticTypeName(HapticTypes type) {
    static constexpr std::array<std::string_view, kHapticTypeCount> kNames = {
        "Selection",    "Success",      "Warning",     "Failure",    "LightImpact",
        "MediumImpact", "HeavyImpact",  "RigidImpact", "SoftImpact", "None",
    };
    const int index = static_cast<int>(type);
    // A number read from stored data may match no enumerator, so it is checked before it indexes
    // the array.
    if (index < 0 || index >= kHapticTypeCount) return "Unknown";
    return kNames[static_cast<size_t>(index)];
}

}  // namespace engine
