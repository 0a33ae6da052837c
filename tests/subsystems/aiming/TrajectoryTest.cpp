// The fixed arc: the level-ground parabola from a speed and an angle, the flat arcs with no range, and the dots
// that fade along it down to their floor.
#include "subsystems/aiming/Trajectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Sets speed, angle and resolution on a Trajectory, ticks one frame, then reads the line
// renderer's points and the dots made from the template. Expected range and peak height come from
// the projectile formulas with the world's gravity. The arc hangs under an anchor away from the
// origin and its line uses local space, so the points start at zero wherever the anchor stands.
// Opacity step, floor and radius arrive through shared variables, and a change to the first two
// shows on the next frame.
constexpr engine::Color kDotColour{1, 0.5f, 0.2f, 1};

engine::Prefab DotTemplate() {
    auto material = std::make_shared<engine::Material>(engine::Shaders::kUnlit, "Dot");
    material->SetColorMain(kDotColour);
    // The lambda holds its own shared_ptr, so the material outlives this function. Every dot
    // starts from this one material, yet the tests expect each dot to show its own opacity.
    return {"Dot", [material](GameObject& root) {
                root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
            }};
}

class TrajectoryTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    Korvane::FloatVariable delta{0.3f};
    Korvane::FloatVariable floor{0.25f};
    Korvane::FloatVariable radius{0.2f};
    GameObject* anchor = scene.CreateGameObject("Anchor");
    GameObject* arcObject = scene.CreateGameObject("Arc", anchor->transform());
    engine::LineRenderer* line = arcObject->AddComponent<engine::LineRenderer>();
    Trajectory* arc = arcObject->AddComponent<Trajectory>();

    TrajectoryTest() {
        // Away from the origin, so a mix-up of world and local positions would show in the points
        // and the dots.
        anchor->transform()->SetPosition({3, 1, 2});
        line->useWorldSpace = false;
        arc->isTrajectoryVisible = true;
        arc->dotTemplate = DotTemplate();
        arc->SetDeltaTransparency(&delta);
        arc->SetMaxTransparency(&floor);
        arc->SetDotRadius(&radius);
    }
    void Frame() { engine.Tick(0.02f); }
    float Gravity() const { return -engine::PhysicsWorld::Of(scene).gravity().y; }
    // The dot must carry a Renderer, which DotTemplate gives it.
    static float Opacity(const engine::Ref<GameObject>& dot) {
        return dot->GetComponent<engine::Renderer>()->material()->color().a;
    }
};

TEST_F(TrajectoryTest, TheArcIsTheLevelGroundParabolaOfTheSpeedAndAngle) {
    struct Case {
        const char* name;
        float speed;
        float angle;
        int resolution;
    };
    const std::vector<Case> cases = {
        {"the defaults", 10, 30, 10},
        {"a steep lob", 6, 60, 8},
        {"the farthest throw", 8, 45, 20},
        {"past the vertical: back along -z", 5, 120, 4},
    };
    for (const Case& c : cases) {
        arc->speed = c.speed;
        arc->angle = c.angle;
        arc->resolution = c.resolution;
        Frame();
        const float a = c.angle * 3.14159265f / 180;
        // Speed 10 at 30 degrees with gravity 9.81 gives 100 * 0.866 / 9.81, about 8.83. At 120
        // degrees the sine of 240 is negative, so speed 5 lands at about -2.21.
        const float range = c.speed * c.speed * std::sin(2 * a) / Gravity();
        // Speed 10 at 30 degrees peaks at 100 * 0.25 / 19.62, about 1.27.
        const float apex = c.speed * c.speed * std::sin(a) * std::sin(a) / (2 * Gravity());
        ASSERT_EQ(line->positionCount(), c.resolution + 1) << c.name;
        EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0)) << c.name;
        const Vector3 end = line->GetPosition(c.resolution);
        // Each case has an even resolution, so this point lies at half the flight time, which is
        // the peak.
        const Vector3 middle = line->GetPosition(c.resolution / 2);
        EXPECT_NEAR(end.z, range, 1e-4f) << c.name;
        EXPECT_NEAR(end.y, 0, 1e-4f) << c.name;
        EXPECT_NEAR(middle.y, apex, 1e-4f) << c.name;
        EXPECT_EQ(end.x, 0) << c.name;
    }
}

// Straight up at 10 flies for about 2 s but covers no ground, so it collapses like the others
// instead of drawing a vertical line. Aimed 20 degrees down, the flight time itself would be
// negative, unlike the 120 degree throw, which has a negative range but a real flight.
TEST_F(TrajectoryTest, AnArcWithNoRangeHasEveryPointAtTheOrigin) {
    struct Case {
        const char* name;
        float speed;
        float angle;
    };
    const std::vector<Case> cases = {
        {"flat along the ground", 10, 0},
        {"straight up", 10, 90},
        {"no speed", 0, 30},
        {"aimed into the ground", 10, -20},
    };
    for (const Case& c : cases) {
        arc->speed = c.speed;
        arc->angle = c.angle;
        Frame();
        // The default resolution of 10 still yields 11 points; they all coincide.
        ASSERT_EQ(line->positionCount(), 11) << c.name;
        for (int i = 0; i <= 10; ++i) EXPECT_EQ(line->GetPosition(i), Vector3(0, 0, 0)) << c.name << " point " << i;
    }
}

TEST_F(TrajectoryTest, TheDotsSitOnThePointsUnderTheParentAndFadeByTheStepDownToTheFloor) {
    Frame();
    ASSERT_EQ(arc->dotsGO.size(), 11u);
    // Steps of 0.3 down from 1: the fourth dot would have 0.1 and is held at the floor of 0.25, as
    // are the dots after it.
    const std::vector<float> expected = {1, 0.7f, 0.4f, 0.25f, 0.25f};
    for (size_t i = 0; i < arc->dotsGO.size(); ++i) {
        GameObject& dot = *arc->dotsGO[i];
        const int index = static_cast<int>(i);
        // The dots are siblings of the arc, not its children. The arc has no offset of its own
        // under the anchor, so their local positions equal the line's local points.
        EXPECT_EQ(dot.transform()->parent(), anchor->transform());
        EXPECT_EQ(dot.transform()->localPosition(), line->GetPosition(index)) << "dot " << i;
        EXPECT_EQ(dot.transform()->localScale(), Vector3(0.2f)) << "dot " << i;
        EXPECT_TRUE(dot.activeSelf()) << "dot " << i;
        // The index is clamped to the last entry, so dots 4 to 10 are all compared with the floor.
        EXPECT_NEAR(Opacity(arc->dotsGO[i]), expected[std::min(i, expected.size() - 1)], 1e-6f) << "dot " << i;
        const engine::Color c = dot.GetComponent<engine::Renderer>()->material()->color();
        EXPECT_EQ(c.WithAlpha(1), kDotColour) << "dot " << i << ": only the opacity changes";
    }
    // The next frames reuse the same dots.
    const GameObject* first = arc->dotsGO[0].Get();
    // Now only 5 points are needed, but the 11 dots already made are kept.
    arc->resolution = 4;
    Frame();
    EXPECT_EQ(arc->dotsGO.size(), 11u);
    EXPECT_EQ(arc->dotsGO[0].Get(), first);
}

TEST_F(TrajectoryTest, TheFirstDotIsExactlyOpaqueAndNoneGoesBelowTheFloor) {
    struct Case {
        const char* name;
        float step;
        float floorOpacity;
    };
    const std::vector<Case> cases = {
        {"a step whose float sum with 1 does not come back to 1", 0.007f, 0.95f},
        {"a step larger than the whole range", 2, 0.1f},
        {"no step", 0, 0.5f},
    };
    for (const Case& c : cases) {
        delta.SetValue(c.step);
        floor.SetValue(c.floorOpacity);
        Frame();
        // Exact equality on purpose: an opacity got by adding the step to 1 and taking it off
        // again could miss 1 by a rounding error.
        EXPECT_EQ(Opacity(arc->dotsGO[0]), 1.0f) << c.name;
        // With a step of 0.007 and a floor of 0.95, dot 8 is the first that would fall below: 1 -
        // 0.056 = 0.944.
        for (const engine::Ref<GameObject>& dot : arc->dotsGO) EXPECT_GE(Opacity(dot), c.floorOpacity) << c.name;
    }
}

TEST_F(TrajectoryTest, ADisabledLineHidesTheDotsWhileTheArcIsMeantToShow) {
    Frame();
    arc->HideTrajectory();
    EXPECT_FALSE(line->enabled());
    // Hiding switches off the line at once; the dots follow on the next frame.
    Frame();
    for (const engine::Ref<GameObject>& dot : arc->dotsGO) EXPECT_FALSE(dot->activeSelf());
    arc->ShowTrajectory();
    EXPECT_TRUE(line->enabled());
    Frame();
    for (const engine::Ref<GameObject>& dot : arc->dotsGO) EXPECT_TRUE(dot->activeSelf());

    // Not meant to show: the line stays as the visible flag says and the dots are left alone.
    arc->isTrajectoryVisible = false;
    // With the flag off, ShowTrajectory leaves the line disabled instead of switching it on.
    arc->ShowTrajectory();
    EXPECT_FALSE(line->enabled());
    Frame();
    for (const engine::Ref<GameObject>& dot : arc->dotsGO) EXPECT_TRUE(dot->activeSelf());
}

TEST_F(TrajectoryTest, TheLaunchVelocityPointsAlongTheAngleTowardsPlusZ) {
    arc->speed = 10;
    arc->angle = 30;
    // Needs no frame: it is worked out from speed and angle on the call, as 10 * sin 30 = 5 up and
    // 10 * cos 30 = 8.66 forward.
    const Vector3 v = arc->GetLaunchVelocity();
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.y, 5, 1e-5f);
    EXPECT_NEAR(v.z, 8.660254f, 1e-5f);
}

TEST_F(TrajectoryTest, BeforeTheFirstFrameItFindsItsLineAndMakesRoomForThePoints) {
    // Cleared before the first tick, so the component has to find the line on its own object
    // again.
    arc->lineRenderer = {};
    arc->resolution = 6;
    Frame();
    EXPECT_EQ(arc->lineRenderer.Get(), line);
    // One more than the 6 segments, for both end points.
    EXPECT_EQ(arc->position.size(), 7u);
}

}  // namespace
