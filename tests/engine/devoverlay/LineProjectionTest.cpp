// Lines over the picture: a world segment lands where the camera sees it, and one that runs behind the camera is
// cut at the near plane instead of folding back across the picture.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/devoverlay/LineProjection.h"

namespace engine {
namespace {

TEST(LineProjection, SegmentsLandWhereTheCameraSeesThemAndAreCutAtTheNearPlane) {
    // At the origin looking along +z, 90 degrees up and down, a square picture of 200 px.
    const Matrix4 view = glm::lookAt(Vector3(0), Vector3(0, 0, 1), Vector3(0, 1, 0));
    const Matrix4 viewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) * view;
    const Vector2 size(200, 200);
    struct Case {
        const char* what;
        Vector3 a, b;
        bool seen;
        Vector2 pixelA, pixelB;
    };
    // Looking along +z, world +x shows on the left of the picture.
    const Case cases[] = {
        {"ahead: the centre, and a point up and to the side", {0, 0, 5}, {-5, 5, 5}, true, {100, 100}, {200, 0}},
        // Cut at z = 0.1 where y = 0.55: far above the picture (a projection without the cut would fold the end
        // behind the camera back into the picture, at y = 67).
        {"from behind the camera to ahead of it", {0, -1, -3}, {0, 1, 1}, true, {100, -450}, {100, 0}},
        {"wholly behind", {0, 0, -1}, {1, 1, -3}, false, {}, {}},
    };
    for (const Case& c : cases) {
        Vector2 a, b;
        ASSERT_EQ(ProjectSegment(viewProjection, size, c.a, c.b, a, b), c.seen) << c.what;
        if (!c.seen) continue;
        EXPECT_NEAR(a.x, c.pixelA.x, 0.5f) << c.what;
        EXPECT_NEAR(a.y, c.pixelA.y, 0.5f) << c.what;
        EXPECT_NEAR(b.x, c.pixelB.x, 0.5f) << c.what;
        EXPECT_NEAR(b.y, c.pixelB.y, 0.5f) << c.what;
    }
}

}  // namespace
}  // namespace engine
