#pragma once
#include "subsystems/feedback/ShaderParamInfo.h"

namespace Korvane {

// A float transition: the value moves by what each step adds until its size passes the final value's, where it
// stops on exactly the final value.
class ShaderParamFloat : public ShaderParamInfo<float> {
public:
    void Begin() override;
    void Advance(float value) override;
    bool IsCompleted() const override;
};

}  // namespace Korvane
