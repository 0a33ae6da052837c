// Registered draw passes: order, removal (also from inside a pass) and the bounds and frustum maths they rely on.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderPasses.h"

namespace engine {
namespace {

// The pass lists are process-wide, since every call here is static. Orders 10, -5 and 10 must come
// out as a (-5), then b and c, which tie at 10 and keep the order they were added in, giving
// "abc". The world pass sits in its own list, so the overlay walk leaves out "w".
TEST(RenderPasses, PassesRunByOrderThenByRegistration) {
    std::string calls;
    const RenderPassId ids[4] = {
        RenderPasses::AddOverlayPass([&](const OverlayView&) { calls += "b"; }, 10),
        RenderPasses::AddOverlayPass([&](const OverlayView&) { calls += "a"; }, -5),
        RenderPasses::AddOverlayPass([&](const OverlayView&) { calls += "c"; }, 10),
        RenderPasses::AddWorldPass([&](const CameraView&) { calls += "w"; }, 0),
    };
    RenderPasses::RunOverlayPasses({});
    EXPECT_EQ(calls, "abc");
    calls.clear();
    RenderPasses::RunWorldPasses({});
    EXPECT_EQ(calls, "w");
    // The lambdas hold a reference to the local string, so a pass left registered would write to a
    // dead variable in a later test and upset its counts.
    for (RenderPassId id : ids) RenderPasses::Remove(id);
    EXPECT_EQ(RenderPasses::overlayPassCount(), 0u);
}

TEST(RenderPasses, APassMayRemoveItselfAndAnotherWhileRunning) {
    int first = 0, second = 0;
    // Both ids exist before the first lambda because it captures them by reference: each gets its
    // real value only after its Add call has returned, and the lambda reads them later, during the
    // walk.
    RenderPassId secondId = 0;
    RenderPassId firstId = 0;
    firstId = RenderPasses::AddOverlayPass([&](const OverlayView&) {
        ++first;
        RenderPasses::Remove(firstId);
        RenderPasses::Remove(secondId);
    });
    secondId = RenderPasses::AddOverlayPass([&](const OverlayView&) { ++second; });
    RenderPasses::RunOverlayPasses({});
    // The second walk shows that the self-removal lasted, since first would otherwise reach 2.
    RenderPasses::RunOverlayPasses({});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "removed before its turn in the same walk";
    RenderPasses::Remove(12345);  // unknown ids are fine
}

TEST(RenderPasses, APassAddedWhileRunningDoesNotBreakTheWalk) {
    int added = 0;
    std::vector<RenderPassId> ids;
    ids.push_back(RenderPasses::AddOverlayPass([&](const OverlayView&) {
        // Each walk registers one more pass, so the list grows while it is being walked. Three
        // walks add three, far below the cap of 40.
        if (ids.size() < 40) ids.push_back(RenderPasses::AddOverlayPass([&](const OverlayView&) { ++added; }, 1));
    }));
    for (int i = 0; i < 3; ++i) RenderPasses::RunOverlayPasses({});
    // Whether a new pass already runs in the walk that added it is left open: added ends at 3 if
    // it waits for the next walk and at 6 if it doesn't.
    EXPECT_GE(added, 1);
    for (RenderPassId id : ids) RenderPasses::Remove(id);
}

struct TransformCase {
    const char* what;
    Matrix4 matrix;
    Vector3 centre;
    Vector3 size;
    // Names the case in test output.
    friend void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.what; }
};

class BoundsTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(BoundsTransform, ATransformedBoxEnclosesTheMovedCorners) {
    // The second argument is the full size, not the half extent, as the identity case shows by
    // expecting 2, 1, 1 back.
    const Bounds local({0, 0, 0}, {2, 1, 1});
    const Bounds b = local.Transformed(GetParam().matrix);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(b.center[axis], GetParam().centre[axis], 1e-4f) << GetParam().what;
        EXPECT_NEAR(b.size()[axis], GetParam().size[axis], 1e-4f) << GetParam().what;
    }
}

// The result stays axis-aligned, so a turned box grows to hold its corners. A quarter turn about y
// swaps the x and z sizes, while 45 degrees about z gives (2 + 1) * 0.70711 = 2.12132 on both x
// and y.
INSTANTIATE_TEST_SUITE_P(
    Bounds, BoundsTransform,
    ::testing::Values(TransformCase{"identity", Matrix4(1.0f), {0, 0, 0}, {2, 1, 1}},
                      TransformCase{"moved", glm::translate(Matrix4(1.0f), Vector3(1, 2, 3)), {1, 2, 3}, {2, 1, 1}},
                      TransformCase{"scaled", glm::scale(Matrix4(1.0f), Vector3(2, 3, 4)), {0, 0, 0}, {4, 3, 4}},
                      TransformCase{"turned a quarter about y", glm::rotate(Matrix4(1.0f), glm::radians(90.0f), Vector3(0, 1, 0)),
                                    {0, 0, 0}, {1, 1, 2}},
                      TransformCase{"turned 45 degrees about z", glm::rotate(Matrix4(1.0f), glm::radians(45.0f), Vector3(0, 0, 1)),
                                    {0, 0, 0}, {2.12132f, 2.12132f, 1}}));

TEST(Frustum, BoxesAreTestedAgainstEveryPlane) {
    const Matrix4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 1.0f, 100.0f);
    const Frustum f(projection);  // a view at the origin looking down -z
    EXPECT_TRUE(f.Intersects(Bounds({0, 0, -10}, {1, 1, 1})));
    EXPECT_FALSE(f.Intersects(Bounds({0, 0, 10}, {1, 1, 1})));
    EXPECT_FALSE(f.Intersects(Bounds({0, 0, -150}, {1, 1, 1})));
    // With a 60 degree field of view the half width at depth 10 is 10 * tan(30) = 5.77, so a box
    // spanning x 19.5 to 20.5 is outside.
    EXPECT_FALSE(f.Intersects(Bounds({20, 0, -10}, {1, 1, 1})));
    // This box spans z -101 to -97 and so straddles the far plane at -100.
    EXPECT_TRUE(f.Intersects(Bounds({0, 0, -99}, {1, 1, 4})));
    // None of this box's corners lies inside the frustum, so a test of corners alone would reject
    // it.
    EXPECT_TRUE(f.Intersects(Bounds({0, 0, 0}, {500, 500, 500}))) << "a box around the camera";
}

}  // namespace
}  // namespace engine
