#pragma once
// A component field that holds either an inline value or a shared variable, read and written through one accessor.
// Inline: writes change the inline value and notify nobody. Shared: reads and writes go to the variable (which
// notifies its listeners on a change).
#include <type_traits>
#include <utility>

#include "common/SharedVariable.h"

namespace Korvane {

template <class T>
class ValueRef {
public:
    ValueRef() = default;
    // Implicit on purpose, so a field reads `FloatValueRef range = 1.0f;` or `target = someGameObject;`.
    template <class U>
        requires std::is_convertible_v<U, T> && (!std::is_convertible_v<U, SharedVariable<T>*>)
    ValueRef(U&& inlineValue) : inline_(std::forward<U>(inlineValue)) {}
    ValueRef(SharedVariable<T>* variable) : variable_(variable) {}  // implicit: scene data assigns the variable

    const T& Value() const { return variable_ ? variable_->Value() : inline_; }

    void SetValue(const T& value) {
        if (variable_)
            variable_->SetValue(value);
        else
            inline_ = value;
    }

    // Switches to the inline value (the variable, if any, is left as it is).
    void UseInline(T value) {
        variable_ = nullptr;
        inline_ = std::move(value);
    }
    // Switches to the shared variable; a null variable means the inline value again.
    void UseShared(SharedVariable<T>* variable) { variable_ = variable; }

    bool IsShared() const { return variable_ != nullptr; }
    SharedVariable<T>* Variable() const { return variable_; }

private:
    T inline_{};
    SharedVariable<T>* variable_ = nullptr;
};

using IntValueRef = ValueRef<int>;
using FloatValueRef = ValueRef<float>;
using Vector3ValueRef = ValueRef<engine::Vector3>;
using ObjectValueRef = ValueRef<engine::Ref<engine::GameObject>>;

}  // namespace Korvane
