// Facing an object held in a shared reference: nothing while it is empty, facing again once it is filled.
#include <gtest/gtest.h>

#include "subsystems/camera/LookAtTargetObject.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The pointer starts at a yaw of 30, which is neither level nor the 90 needed to face the target,
// so both an unwanted reset and an unwanted facing would show. The shared variable starts empty,
// and each test fills it when it needs to.
class LookAtTargetObjectTest : public ::testing::Test {
protected:
    LookAtTargetObjectTest() {
        GameObject* go = engine.activeScene().CreateGameObject("Pointer");
        go->transform()->SetEulerAngles({0, 30, 0});
        look = go->AddComponent<LookAtTargetObject>();
        // The component is given the variable's address and not an object, so a later SetValue
        // reaches it without setting this field again.
        look->target = &shared;
        target = engine.activeScene().CreateGameObject("Target");
        target->transform()->SetPosition({10, 0, 0});
    }
    Quaternion Rotation() const { return look->transform()->rotation(); }

    Engine engine;
    Korvane::ObjectVariable shared;
    LookAtTargetObject* look = nullptr;
    GameObject* target = nullptr;
};

}  // namespace

TEST_F(LookAtTargetObjectTest, AnEmptyTargetLeavesTheRotationAloneAndFacingResumesWhenItIsFilled) {
    for (int i = 0; i < 3; ++i) {
        engine.Tick(1 / 60.f);
        EXPECT_LT(AngleBetween(Rotation(), EulerToQuaternion({0, 30, 0})), 0.01f);
    }
    shared.SetValue(target);
    engine.Tick(1 / 60.f);
    EXPECT_NEAR(glm::dot(look->transform()->forward(), Vector3(1, 0, 0)), 1, 1e-5f);

    // A destroyed target reads as empty again.
    look->transform()->SetEulerAngles({0, 10, 0});
    // The variable is not cleared by hand. The new yaw of 10 would jump to 90 if the component
    // still faced the place where the target was.
    DestroyImmediate(target);
    engine.Tick(1 / 60.f);
    EXPECT_LT(AngleBetween(Rotation(), EulerToQuaternion({0, 10, 0})), 0.01f);
}

TEST_F(LookAtTargetObjectTest, ThePostRotationTurnsInTheObjectsOwnFrameAfterTheFacing) {
    shared.SetValue(target);
    look->postRotation = {0, 0, 90};
    look->worldUp = {0, 0, 0};
    engine.Tick(1 / 60.f);
    EXPECT_EQ(look->worldUp, Vector3(0, 1, 0));
    // A roll of 90 leaves the forward direction at +x, so comparing forward alone would miss it.
    // The whole rotation is compared instead.
    const Quaternion expected = LookRotation({1, 0, 0}, Vec3::up) * EulerToQuaternion({0, 0, 90});
    EXPECT_LT(AngleBetween(Rotation(), expected), 0.01f);
}
