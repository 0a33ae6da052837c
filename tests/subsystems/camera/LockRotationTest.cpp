// The lock keeps the world rotation its object had when created, however the parent turns.
#include <gtest/gtest.h>

#include "subsystems/camera/LockRotation.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

TEST(LockRotation, KeepsTheWorldRotationItHadWhenCreatedWhileTheParentTurns) {
    Engine engine;
    GameObject* parent = engine.activeScene().CreateGameObject("Parent");
    GameObject* child = engine.activeScene().CreateGameObject("Locked", parent->transform());
    child->transform()->SetEulerAngles({10, 20, 0});
    child->AddComponent<LockRotation>();
    const Quaternion locked = EulerToQuaternion({10, 20, 0});
    child->transform()->SetEulerAngles({0, 90, 0});  // changed after creation: the lock puts it back

    const Vector3 parentTurns[] = {{0, 45, 0}, {30, 0, 0}, {0, 0, 170}, {80, 200, 10}};
    for (Vector3 turn : parentTurns) {
        parent->transform()->SetEulerAngles(turn);
        engine.Tick(1 / 60.f);
        EXPECT_LT(AngleBetween(child->transform()->rotation(), locked), 0.01f);
    }
}
