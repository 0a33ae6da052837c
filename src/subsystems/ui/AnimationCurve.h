#pragma once
// A float curve over time made of keys, as designers edit them: each key has a time, a value and the slopes on
// either side. Between two keys the curve is the cubic Hermite segment through them; before the first key it holds
// the first value and after the last key the last value.
#include <vector>

namespace Korvane {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key (value per second)
    float outTangent = 0;  // slope leaving this key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // Straight lines between the given (time, value) points: each key's slopes match its neighbouring segments.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    // Keys in time order (sorted when the curve is made or a key is added).
    const std::vector<CurveKey>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    void AddKey(CurveKey key);
    // The time of the last key; 0 for an empty curve.
    float lastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    void Sort();
    std::vector<CurveKey> keys_;
};

}  // namespace Korvane
