// The polyline's point list, its local or world space, and its bounds.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace engine {
namespace {

class LineRendererTest : public ::testing::Test {
protected:
    LineRendererTest() { line = engine.activeScene().CreateGameObject("Line")->AddComponent<LineRenderer>(); }
    Engine engine;
    LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, PointsGrowAtTheOriginAndShrinkingForgetsThem) {
    line->SetPositionCount(3);
    line->SetPosition(2, {1, 2, 3});
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 3));
    EXPECT_EQ(line->GetPosition(0), Vec3::zero);
    line->SetPositionCount(1);
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vec3::zero) << "a point dropped by a shrink comes back at the origin";
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineRendererTest, IndicesOutsideTheCountAreIgnored) {
    line->SetPositionCount(2);
    line->SetPosition(5, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(5), Vec3::zero);
    EXPECT_EQ(line->GetPosition(1), Vec3::zero);
}

TEST_F(LineRendererTest, BoundsEncloseThePointsAndHalfTheWidth) {
    const Vector3 points[3] = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}};
    line->SetPositions(points, 3);
    line->startWidth = 0.4f;
    line->endWidth = 0.2f;
    const Bounds b = line->bounds();
    EXPECT_NEAR(b.min().x, -0.2f, 1e-5f);
    EXPECT_NEAR(b.max().x, 4.2f, 1e-5f);
    EXPECT_NEAR(b.max().y, 1.2f, 1e-5f);
}

TEST_F(LineRendererTest, LocalSpacePointsMoveWithTheObject) {
    const Vector3 points[2] = {{0, 0, 0}, {0, 0, 1}};
    line->SetPositions(points, 2);
    line->transform()->SetPosition({10, 0, 0});
    line->startWidth = line->endWidth = 0;
    EXPECT_NEAR(line->bounds().center.x, 0, 1e-5f) << "world space ignores the transform";
    line->useWorldSpace = false;
    EXPECT_NEAR(line->bounds().center.x, 10, 1e-5f);
}

TEST_F(LineRendererTest, ARibbonHasSixVerticesPerSegmentWithColoursFromStartToEnd) {
    const Vector3 points[3] = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}};
    line->SetPositions(points, 3);
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 1);
    CameraView view;  // at the origin looking along +z
    DrawList list;
    line->CollectDraws(view, list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].vertexCount, 12u);
    EXPECT_EQ(list.vertices.front().color, Vector4(1, 0, 0, 1));
    EXPECT_EQ(list.vertices[8].color, Vector4(0, 0, 1, 1));  // the far end of the last segment
    // The ribbon spreads sideways across the view, here along y, by half the width each way.
    EXPECT_NEAR(std::abs(list.vertices[0].position.y), 0.05f, 1e-5f);

    line->SetPositionCount(1);
    list.Clear();
    line->CollectDraws(view, list);
    EXPECT_TRUE(list.items.empty()) << "one point draws nothing";
}

TEST_F(LineRendererTest, PixelWidthsKeepTheRibbonAsWideOnScreenNearAndFar) {
    // A phone's picture and a 60 degree camera looking along +z; a line across the view at each distance.
    Camera* camera = engine.activeScene().CreateGameObject("Camera")->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->SetPixelSize(540, 960);
    const CameraView view = camera->BuildView();
    line->widthInPixels = true;
    line->startWidth = line->endWidth = 8;
    for (float depth : {2.0f, 10.0f, 60.0f}) {
        const Vector3 points[2] = {{-0.1f, 0, depth}, {0.1f, 0, depth}};
        line->SetPositions(points, 2);
        DrawList list;
        line->CollectDraws(view, list);
        ASSERT_EQ(list.vertices.size(), 6u);
        // The first two vertices are the two edges at the first point.
        const Vector3 a = camera->WorldToScreenPoint(list.vertices[0].position);
        const Vector3 b = camera->WorldToScreenPoint(list.vertices[1].position);
        EXPECT_NEAR(glm::distance(Vector2(a), Vector2(b)), 8.0f, 0.01f) << "at " << depth << " units";
    }
}

}  // namespace
}  // namespace engine
