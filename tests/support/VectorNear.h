#pragma once
// Checks a vector part by part within a tolerance, naming what was checked in the failure.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace test_support {

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace test_support
