#pragma once
// Reads an object a test expects to be there: a missing one fails the test at once, with a message, instead of
// crashing it on a null pointer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Object.h"

namespace test_support {

template <class T>
T& Live(T* object) {
    if (!object) {
        ADD_FAILURE() << "expected a live object";
        std::abort();
    }
    return *object;
}

template <class T>
T& Live(const engine::Ref<T>& ref) {
    return Live(ref.Get());
}

}  // namespace test_support
