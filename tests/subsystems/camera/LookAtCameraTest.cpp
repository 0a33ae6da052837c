// Facing the main camera after all frame updates, with the kept original rotation and the added turn.
#include <gtest/gtest.h>

#include "subsystems/camera/LookAtCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Moves its object in Update: a facing that runs after it must see the new place.
class Mover : public Component {
public:
    // Zero by default, so the object stays put until a test sets a step.
    Vector3 step{0, 0, 0};
    void Update() override { transform()->SetPosition(transform()->position() + step); }
};

// A tagged main camera stands 10 units behind a marker at the origin, level with it. The marker
// has a LookAtCamera with its default fields, and tests change the camera's motion or the marker's
// settings before ticking.
class LookAtCameraTest : public ::testing::Test {
protected:
    LookAtCameraTest() {
        GameObject* cam = scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        camera = cam->transform();
        camera->SetPosition({0, 0, -10});
        marker = scene().CreateGameObject("Marker")->AddComponent<LookAtCamera>();
    }
    Scene& scene() { return engine.activeScene(); }
    // The result has length 1, so its dot product with the marker's forward is the cosine of the
    // angle between them, and 1 means facing the camera exactly.
    Vector3 TowardsCamera() const {
        return glm::normalize(camera->position() - marker->transform()->position());
    }

    Engine engine;
    Transform* camera = nullptr;
    LookAtCamera* marker = nullptr;
};

}  // namespace

TEST_F(LookAtCameraTest, TheMarkerFacesWhereTheCameraIsAtTheEndOfTheFrame) {
    // The camera moves 1 unit in each frame's Update. A marker that turned before that move would,
    // in the first frame, aim at x = 0 instead of x = 1, about 5.7 degrees off. The dot product
    // would then be about 0.995, far outside the tolerance.
    camera->gameObject()->AddComponent<Mover>()->step = {1, 0, 0};
    for (int i = 0; i < 5; ++i) {
        engine.Tick(1 / 60.f);
        EXPECT_NEAR(glm::dot(marker->transform()->forward(), TowardsCamera()), 1, 1e-5f) << "frame " << i;
    }
}

TEST_F(LookAtCameraTest, TheOriginalRotationAndTheAddedTurnApplyInTheObjectsOwnFrameAfterTheFacing) {
    struct Case {
        const char* what;
        bool keep;
        Vector3 original, added;
    };
    // The last case pitches by 30 and then rolls by 90. These two turns give another result when
    // swapped, so it fixes the order in which they are applied.
    const Case cases[] = {
        {"facing only", false, {0, 0, 0}, {0, 0, 0}},
        {"added turn", false, {0, 0, 0}, {0, 180, 0}},
        {"original kept", true, {0, 45, 0}, {0, 0, 0}},
        {"both, original first", true, {30, 0, 0}, {0, 0, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = scene().CreateGameObject("Label");
        go->transform()->SetPosition({3, 1, 0});
        // Set before the component is added, so the original rotation is in place whenever the
        // component reads it.
        go->transform()->SetEulerAngles(c.original);
        auto* look = go->AddComponent<LookAtCamera>();
        look->KeepOriginalRotation = c.keep;
        look->additionalRotation = c.added;
        engine.Tick(1 / 60.f);

        // The expected rotation is built from the facing outwards: each further turn is multiplied
        // on the right, which applies it in the frame reached so far. The label stands off the
        // camera's axis, so the facing itself is a real turn too.
        Quaternion expected = LookRotation(camera->position() - Vector3(3, 1, 0), Vec3::up);
        if (c.keep) expected = expected * EulerToQuaternion(c.original);
        expected = expected * EulerToQuaternion(c.added);
        EXPECT_LT(AngleBetween(go->transform()->rotation(), expected), 0.01f);
        // Removed at once, so the next case does not share the scene with this label.
        DestroyImmediate(go);
    }
}

TEST_F(LookAtCameraTest, AZeroUpHintIsReplacedByWorldUpAndStaysSo) {
    marker->worldUp = {0, 0, 0};
    engine.Tick(1 / 60.f);
    EXPECT_EQ(marker->worldUp, Vector3(0, 1, 0));
    EXPECT_NEAR(glm::dot(marker->transform()->forward(), TowardsCamera()), 1, 1e-5f);
    // Camera and marker are at the same height, so the facing is level and the marker's up should
    // point straight along world y.
    EXPECT_GT(marker->transform()->up().y, 0.99f);
}

TEST(LookAtCameraWithoutCamera, WithoutAMainCameraTheObjectIsLeftAlone) {
    Engine engine;
    GameObject* go = engine.activeScene().CreateGameObject("Marker");
    go->transform()->SetEulerAngles({0, 30, 0});
    // This scene has no camera at all, so the yaw of 30 must come through the frame unchanged.
    go->AddComponent<LookAtCamera>();
    engine.Tick(1 / 60.f);
    EXPECT_LT(AngleBetween(go->transform()->rotation(), EulerToQuaternion({0, 30, 0})), 0.01f);
}
