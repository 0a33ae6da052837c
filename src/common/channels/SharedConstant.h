#pragma once
// A shared constant: an asset holding a fixed value that scene data sets when it creates the asset.
#include <utility>

#include "engine/core/Object.h"

namespace Korvane {

template <class T>
class SharedConstant : public engine::Object {
public:
    using ValueType = T;

    SharedConstant() = default;
    explicit SharedConstant(T value) : value_(std::move(value)) {}

    const T& Value() const { return value_; }

private:
    T value_{};
};

using BoolConstant = SharedConstant<bool>;
using FloatConstant = SharedConstant<float>;

}  // namespace Korvane
