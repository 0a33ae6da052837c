#pragma once
// A shared variable: an asset holding one value that many components read and write. A write that changes the
// value notifies the variable's listeners; writing the value it already holds notifies nobody (see SameValue.h).
//
// Listeners take the value (`void(const T&)`) or nothing, are bound to an owner like channel listeners
// (CallbackList.h), and read the value the variable holds when they are called: after a listener writes the variable
// again, the listeners still to come in the first notification see the newest value, never an outdated one.
#include <utility>

#include "common/channels/CallbackList.h"
#include "common/channels/SameValue.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;  // object kinds hold it by weak reference; users include GameObject.h to write one
}  // namespace engine

namespace Korvane {

template <class T>
class SharedVariable : public engine::Object, private CallbackList<T> {
    using Listeners = CallbackList<T>;

public:
    using ValueType = T;

    SharedVariable() = default;
    explicit SharedVariable(T initialValue) : value_(std::move(initialValue)) {}

    const T& Value() const { return value_; }

    void SetValue(const T& value) {
        if (SameValue(value_, value)) return;
        value_ = value;
        Listeners::Invoke(value_);
    }

    SharedVariable& operator=(const T& value) {
        SetValue(value);
        return *this;
    }

    using Listeners::AddListener;
    using Listeners::ListenerCount;
    using Listeners::RemoveAllListeners;
    using Listeners::RemoveListener;

private:
    T value_{};
};

// The kinds scene data creates.
using BoolVariable = SharedVariable<bool>;
using IntVariable = SharedVariable<int>;
using FloatVariable = SharedVariable<float>;
using Vector2Variable = SharedVariable<engine::Vector2>;
using Vector3Variable = SharedVariable<engine::Vector3>;
// A weak reference to a scene object: reads as empty once the object is destroyed.
using ObjectVariable = SharedVariable<engine::Ref<engine::GameObject>>;

}  // namespace Korvane
