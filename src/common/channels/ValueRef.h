#pragma once
// A component field that holds either an inline value or a shared variable, read and written through one accessor.
// Inline: writes change the inline value and notify nobody. Shared: reads and writes go to the variable (which
// notifies its listeners on a change).
//
// Assigning a value writes it (`field = 3` is `field.SetValue(3)`, so a shared field is never unbound by accident);
// assigning a variable binds the field to it (`field = &currentLevel`).
#include <cstddef>
#include <type_traits>
#include <utility>

#include "common/channels/SharedVariable.h"

namespace Korvane {

template <class T>
class ValueRef {
public:
    ValueRef() = default;
    // Implicit on purpose, so a field reads `FloatValueRef range = 1.0f;` or `ObjectValueRef target = gameObject;`.
    template <class U>
        requires std::is_convertible_v<U, T> && (!std::is_convertible_v<U, SharedVariable<T>*>)
    ValueRef(U&& inlineValue) : inline_(std::forward<U>(inlineValue)) {}
    ValueRef(SharedVariable<T>* variable) : variable_(variable) {}  // implicit: scene data assigns the variable

    ValueRef(const ValueRef&) = default;
    ValueRef& operator=(const ValueRef&) = default;

    template <class U>
        requires std::is_convertible_v<U, T> && (!std::is_convertible_v<U, SharedVariable<T>*>)
    ValueRef& operator=(U&& value) {
        const T converted = std::forward<U>(value);
        SetValue(converted);
        return *this;
    }
    ValueRef& operator=(SharedVariable<T>* variable) {
        variable_ = variable;
        return *this;
    }
    // Would read as "unbind" for some kinds and "empty object" for others: say which with UseShared or SetValue.
    ValueRef& operator=(std::nullptr_t) = delete;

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
