// The race's debug lines, on a small real scene: a collider on the Bullet world with a body resting on it, a gizmo
// aid, and a player's and an opponent's probe arc. Each layer adds its own lines, in its own colours, and only
// while it is switched on.
#include <gtest/gtest.h>

#include "common/BuildFlags.h"
#include "common/gizmos/SimpleGizmo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerChannels.h"
#include "game/dev/OverlayLines.h"
#include "subsystems/aiming/TestTrajectory.h"

using engine::Color;
using engine::DebugLine;
using engine::DebugLines;
using engine::GameObject;
using engine::Vector3;
using Korvane::BuildFlags;

namespace {

int CountOf(const DebugLines& lines, Color color) {
    int n = 0;
    for (const DebugLine& l : lines.lines()) n += l.color.r == color.r && l.color.g == color.g && l.color.b == color.b;
    return n;
}

class OverlayLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildFlags::OverrideDevelopmentBuild(true);
        BuildFlags::SetDebugDrawOverlay(true);  // as the overlay sets it while shown
        GameObject* floor = scene.CreateGameObject("floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
        GameObject* ball = scene.CreateGameObject("ball");
        ball->transform()->SetPosition({0, 0.6f, 0});
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        ball->AddComponent<engine::Rigidbody>();
        auto* aid = scene.CreateGameObject("aid")->AddComponent<SimpleGizmo>();
        aid->color = Color{0.1f, 0.2f, 0.3f, 0};
        for (int i = 0; i < 30; ++i) engine.Tick(0.02f);  // the ball comes to rest on the floor
        // After the steps: a probe outside a started race clears its arc at each step.
        AddProbe("Player", {0, 1, 0});
        AddProbe("Enemy", {2, 1, 0});
    }
    void TearDown() override {
        BuildFlags::SetDebugDrawOverlay(false);
        BuildFlags::OverrideDevelopmentBuild(std::nullopt);
    }
    // A racer's probe whose arc has five points (four chords), as a charge leaves it.
    void AddProbe(const char* tag, Vector3 from) {
        GameObject* racer = scene.CreateGameObject(tag);
        racer->SetTag(tag);
        racer->AddComponent<RacerChannels>();
        GameObject* probe = scene.CreateGameObject("Trajectory", racer->transform());
        auto* line = probe->AddComponent<engine::LineRenderer>();
        line->SetEnabled(std::string_view(tag) == "Player");  // the opponents' arcs are not shown in the game
        line->SetPositionCount(5);
        for (int i = 0; i < 5; ++i) line->SetPosition(i, from + Vector3(0, 0.5f * i - 0.1f * i * i, i));
        probe->AddComponent<TestTrajectory>()->lineRenderer = line;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
};

}  // namespace

TEST_F(OverlayLinesTest, EachLayerAddsItsLinesInItsColoursOnlyWhileSwitchedOn) {
    OverlayLines overlay;
    const engine::PhysicsDebugColors colors;
    const Color player = RacerColour(true, 0), opponent = RacerColour(false, 0);
    struct Case {
        const char* what;
        OverlayLayers layers;
        int floor, ball, aid, playerArc, opponentArc;
        bool contacts;
    };
    const Case cases[] = {
        {"everything", {}, 12, 3 * DebugLines::kCircleSegments, 12, 4, 4, true},
        {"colliders only", {false, true, false, false}, 12, 3 * DebugLines::kCircleSegments, 0, 0, 0, false},
        {"contacts only", {false, false, true, false}, 0, 0, 0, 0, 0, true},
        {"the arcs and the aids", {true, false, false, true}, 0, 0, 12, 4, 4, false},
        {"nothing", {false, false, false, false}, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        overlay.layers = c.layers;
        DebugLines lines;
        overlay.Collect(scene, lines);
        EXPECT_EQ(CountOf(lines, colors.staticCollider), c.floor) << c.what;
        EXPECT_EQ(CountOf(lines, colors.bodyCollider), c.ball) << c.what;
        EXPECT_EQ(CountOf(lines, Color{0.1f, 0.2f, 0.3f, 1}), c.aid) << c.what;
        EXPECT_EQ(CountOf(lines, player), c.playerArc) << c.what;
        EXPECT_EQ(CountOf(lines, opponent), c.opponentArc) << c.what;
        EXPECT_EQ(CountOf(lines, colors.contact) > 0, c.contacts) << c.what;
    }
}

TEST_F(OverlayLinesTest, TheArcsAreTheProbesOwnPoints) {
    OverlayLines overlay;
    overlay.layers = {false, false, false, true};
    DebugLines lines;
    overlay.Collect(scene, lines);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_LT(glm::distance(lines.lines()[0].from, Vector3(0, 1, 0)), 1e-5f);
    EXPECT_LT(glm::distance(lines.lines()[3].to, Vector3(0, 1.4f, 4)), 1e-5f);  // the player's last point
    EXPECT_LT(glm::distance(lines.lines()[4].from, Vector3(2, 1, 0)), 1e-5f);   // the opponent's first
}
