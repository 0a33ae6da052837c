// The launch: the hip body's velocity becomes the world launch velocity times the factor.
#include "subsystems/aiming/Projectile.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

// Each case starts from a body already moving at {7, 7, 7}, so a launch that added to the old
// velocity, or left one axis alone, would fail. Factor 1.5 must turn {-2, 3, 4} into {-3, 4.5, 6},
// and factor 0 must leave no trace of the 7s.
TEST(ProjectileTest, TheBodyTakesTheLaunchVelocityScaledComponentWise) {
    struct Case {
        const char* name;
        Vector3 velocity;
        float factor;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"factor one", {1, 5, 4}, 1, {1, 5, 4}},
        {"factor scales every part", {-2, 3, 4}, 1.5f, {-3, 4.5f, 6}},
        {"factor zero stops the body dead", {1, 5, 4}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        engine::GameObject* hip = engine.activeScene().CreateGameObject("Hips");
        auto* body = hip->AddComponent<engine::Rigidbody>();
        hip->AddComponent<engine::SphereCollider>();
        body->SetVelocity({7, 7, 7});
        auto* projectile = hip->AddComponent<Projectile>();
        Korvane::Vector3Variable launch{c.velocity};
        projectile->initialVelocity = &launch;
        projectile->multiplayer = c.factor;
        projectile->StartProject();
        // Read straight after the launch with no Tick between, so gravity has had no step in which
        // to change the y part.
        const Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << c.name;
    }
}

TEST(ProjectileTest, WithoutARigidBodyALaunchDoesNothing) {
    engine::Engine engine;
    auto* projectile = engine.activeScene().CreateGameObject("Hips")->AddComponent<Projectile>();
    // The field takes a plain Vector3 here and the address of a shared variable in the test above;
    // both forms must keep working.
    projectile->initialVelocity = Vector3{1, 2, 3};
    projectile->StartProject();  // no body to move: returns without a crash
    SUCCEED();
}

}  // namespace
