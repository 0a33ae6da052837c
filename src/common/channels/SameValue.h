#pragma once
// When a write counts as a change. Shared variables notify only on a change, and shared lists find items, by this rule:
// numbers and vectors compare exactly (no tolerance; NaN counts as the same as NaN so that writing it again is quiet),
// object references compare by the object they name (a destroyed object counts as empty).
#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace Korvane {

template <class T>
bool SameValue(const T& a, const T& b) {
    return a == b;
}

inline bool SameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

inline bool SameValue(engine::Vector2 a, engine::Vector2 b) { return SameValue(a.x, b.x) && SameValue(a.y, b.y); }

inline bool SameValue(engine::Vector3 a, engine::Vector3 b) {
    return SameValue(a.x, b.x) && SameValue(a.y, b.y) && SameValue(a.z, b.z);
}

template <class T>
bool SameValue(const engine::Ref<T>& a, const engine::Ref<T>& b) {
    return a.Get() == b.Get();
}

}  // namespace Korvane
