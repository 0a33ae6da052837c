// The development rotator spins its object about its own up axis at 120 degrees per second of game time.
#include <gtest/gtest.h>

#include "subsystems/camera/DevCameraRotator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

TEST(DevCameraRotator, TurnsAboutItsOwnUpAxisAt120DegreesPerSecond) {
    struct Case {
        float dt;
        int frames;
    };
    for (Case c : {Case{0.05f, 10}, Case{0.1f, 5}, Case{0.25f, 2}}) {
        SCOPED_TRACE(c.dt);
        Engine engine;
        GameObject* go = engine.activeScene().CreateGameObject("Spinner");
        const Quaternion tilted = EulerToQuaternion({30, 0, 0});
        go->transform()->SetRotation(tilted);
        go->AddComponent<DevCameraRotator>();
        for (int i = 0; i < c.frames; ++i) engine.Tick(c.dt);
        // 0.5 s: 60 degrees about the tilted object's own up.
        const Quaternion expected = tilted * glm::angleAxis(glm::radians(60.0f), Vec3::up);
        EXPECT_LT(AngleBetween(go->transform()->rotation(), expected), 0.01f);
        EXPECT_NEAR(glm::dot(go->transform()->up(), tilted * Vec3::up), 1, 1e-5f) << "its up axis stays put";
    }
}
