#include "subsystems/feedback/ShaderParamFloat.h"

#include <cmath>

namespace Korvane {

void ShaderParamFloat::Begin() { currentValue = initialValue; }

void ShaderParamFloat::Advance(float value) {
    currentValue += value;
    // Sizes, not signed values: a negative final value is reached once the value has grown past its size.
    if (std::fabs(currentValue) > std::fabs(finalValue)) currentValue = finalValue;
}

// Exact: Advance lands on the final value itself, never near it.
bool ShaderParamFloat::IsCompleted() const { return currentValue == finalValue; }

}  // namespace Korvane
