// Keyboard walking: the raw movement axes, normalised on the ground plane, push the hip with speed newtons per unit
// and set the animation's "Walk" flag; no key, no push.
#include "subsystems/racer/CharacterController1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

constexpr float kFrame = 0.02f;  // one physics step per frame
constexpr float kSpeed = 5.0f;   // the default
constexpr float kMass = 2.0f;    // kg

struct WalkCase {
    const char* what;
    std::vector<KeyCode> keys;
    Vector3 direction;  // unit, or zero
};

class CharacterController1Test : public ::testing::TestWithParam<WalkCase> {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::ScriptedInput input;
    engine::Rigidbody* hip = nullptr;
    engine::Animator* animator = nullptr;

    CharacterController1Test() {
        input.Install();
        engine::GameObject* body = scene.CreateGameObject("Hips");
        body->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        hip = body->AddComponent<engine::Rigidbody>();
        hip->SetMass(kMass);
        hip->SetUseGravity(false);
        engine::GameObject* rig = scene.CreateGameObject("Rig");
        animator = rig->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddBool("Walk");
        engine::AnimationClip still;
        still.name = "Still";
        controller->AddState("Still", still);
        animator->SetController(controller);
        animator->SetBool("Walk", true);  // so that "false" is the controller's doing
        auto* walker = scene.CreateGameObject("Walker")->AddComponent<CharacterController1>();
        walker->SetHip(hip);
        walker->SetTargetAnimator(animator);
    }
};

TEST_P(CharacterController1Test, TheHeldKeysPushTheHipAlongTheirDirectionAndSetWalk) {
    const WalkCase& c = GetParam();
    for (KeyCode key : c.keys) input.SetKey(key, true);
    constexpr int kFrames = 20;
    for (int i = 0; i < kFrames; ++i) engine.Tick(kFrame);

    // A push made in one frame's update acts in the next frame's physics step: kFrames - 1 steps so far.
    const Vector3 expected = c.direction * (kSpeed / kMass * kFrame * (kFrames - 1));
    const Vector3 v = hip->velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(v.y, 0.0f, 1e-6f) << c.what;
    EXPECT_NEAR(v.z, expected.z, 1e-4f) << c.what;
    EXPECT_EQ(animator->GetBool("Walk"), glm::length(c.direction) > 0) << c.what;
}

const float kDiagonal = 1.0f / std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Keys, CharacterController1Test,
    ::testing::Values(WalkCase{"no key held", {}, {0, 0, 0}}, WalkCase{"right", {KeyCode::D}, {1, 0, 0}},
                      WalkCase{"left arrow", {KeyCode::Left}, {-1, 0, 0}},
                      WalkCase{"forward", {KeyCode::W}, {0, 0, 1}},
                      WalkCase{"back and right, normalised", {KeyCode::S, KeyCode::D}, {kDiagonal, 0, -kDiagonal}},
                      WalkCase{"left and right cancel", {KeyCode::A, KeyCode::D}, {0, 0, 0}}));

}  // namespace
