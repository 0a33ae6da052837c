#pragma once
// The typed haptic patterns a game can ask for. The numbers are part of the contract (scene data stores them).
#include <string_view>

namespace engine {

enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

inline constexpr int kHapticTypeCount = 10;

// The type's own name ("LightImpact"), for log lines; "Unknown" for a number outside the list.
std::string_view HapticTypeName(HapticTypes type);

}  // namespace engine
