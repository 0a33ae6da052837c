#pragma once
// One named shader-property transition, as scene data lists it on a ShaderAnimator. The base record carries the
// values and does nothing by itself; a kind of value gives it its steps (see ShaderParamFloat).
#include <string>

namespace Korvane {

template <class T>
class ShaderParamInfo {
public:
    virtual ~ShaderParamInfo() = default;

    std::string param;      // the shader property
    float duration = 1.0f;  // seconds; carried for scene data, the steps below do not read it
    T initialValue{};
    T finalValue{};

    // The steps a kind of value gives: start from the initial value, move by one step, tell the end.
    virtual void Begin() {}
    virtual void Advance(T value) { static_cast<void>(value); }
    virtual bool IsCompleted() const { return false; }
    virtual T CurrentValue() const { return currentValue; }

protected:
    T currentValue{};
};

}  // namespace Korvane
