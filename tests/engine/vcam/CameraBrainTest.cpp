// The brain: which virtual camera is live, and how the real camera blends from one to the next.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

using namespace engine;

namespace {

// Builds an engine with a null renderer and one real camera that carries the brain, then adds
// virtual cameras and moves time by hand with engine.Tick. Tests edit priorities, targets or lens
// values between ticks and read the brain's choice and the real camera's transform after a tick,
// since that is when the edits take effect. Most of the blend checks place the cameras along x, 10
// units apart, so that the x position alone tells how far a blend has gone.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() : render(RenderSystem::CreateNull()) {
        render->AttachToEngine(engine, [](int& w, int& h) { w = 540, h = 960; });
        GameObject* real = scene().CreateGameObject("Main Camera");
        real->SetTag("MainCamera");
        camera = real->AddComponent<Camera>();
        brain = real->AddComponent<CameraBrain>();
    }
    // Members are destroyed in reverse order, so render goes before engine. Clearing the hook
    // first keeps the engine from holding a render callback that outlives the renderer.
    ~CameraBrainTest() override { engine.onRender = nullptr; }
    Scene& scene() { return engine.activeScene(); }

    // A camera standing still at `position`, looking along +z.
    VirtualCamera* Add(const char* name, Vector3 position, int priority) {
        GameObject* go = scene().CreateGameObject(name);
        go->transform()->SetPosition(position);
        auto* vcam = go->AddComponent<VirtualCamera>();
        vcam->priority = priority;
        return vcam;
    }
    // Brain and Camera sit on the same object, so the brain's transform is the real camera's.
    float CameraX() const { return brain->transform()->position().x; }

    Engine engine;
    std::unique_ptr<RenderSystem> render;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(CameraBrainTest, TheLiveCameraIsTheHighestPriorityOneThatIsOnWithTiesGoingToTheLastEnabled) {
    struct Case {
        const char* what;
        std::vector<int> priorities;
        std::vector<bool> on;  // enabled and active
        int expected;          // index, -1 for none
    };
    // In the tie row the cameras are enabled in the order they are added, so index 1 is the later
    // of the two with priority 4.
    const std::vector<Case> cases = {
        {"highest wins", {1, 5, 3}, {true, true, true}, 1},
        {"a tie goes to the one enabled last", {4, 4, 2}, {true, true, true}, 1},
        {"a disabled camera never wins", {1, 5, 3}, {true, false, true}, 2},
        {"negative priorities still compete", {-3, -1}, {true, true}, 1},
        {"no camera on, none live", {1, 2}, {false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<VirtualCamera*> vcams;
        for (size_t i = 0; i < c.priorities.size(); ++i) {
            vcams.push_back(Add("V", Vector3(static_cast<float>(i), 0, 0), c.priorities[i]));
            // Switched-off cameras alternate by index between the two ways of being off. The last
            // row uses both: camera 0 gets an inactive object and camera 1 a disabled component.
            if (c.on[i]) continue;
            if (i % 2 == 0)
                vcams.back()->gameObject()->SetActive(false);  // an inactive object ...
            else
                vcams.back()->SetEnabled(false);  // ... and a disabled component both count as off
        }
        engine.Tick(1 / 60.f);
        EXPECT_EQ(brain->activeVirtualCamera(), c.expected < 0 ? nullptr : vcams[static_cast<size_t>(c.expected)]);
        // The rows share one engine and brain, so this row's cameras must be gone before the next
        // row. Left behind, the priority 5 of the first row would beat the 4s of the second.
        for (VirtualCamera* v : vcams) DestroyImmediate(v->gameObject());
    }
}

// A linear ease over one second and a distance of 10 make each 0.1 s tick worth exactly one unit.
TEST_F(CameraBrainTest, APriorityChangeBlendsFromTheOldViewToTheNewOneAlongTheEase) {
    brain->defaultBlend = 1;
    brain->blendEase = Ease::Linear;
    VirtualCamera* a = Add("A", {0, 0, 0}, 1);
    VirtualCamera* b = Add("B", {10, 0, 0}, 0);
    // The first tick has no earlier view to blend from, so A is shown at once.
    engine.Tick(0.1f);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(CameraX(), 0);

    a->priority = 0;
    b->priority = 1;
    // The tick that notices the switch already advances the blend, so the first value is 1 and not
    // 0. The tenth tick completes the second and must also end the blend.
    const float expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (float x : expected) {
        engine.Tick(0.1f);
        EXPECT_EQ(brain->activeVirtualCamera(), b);
        EXPECT_NEAR(CameraX(), x, 1e-3f);
    }
    EXPECT_FALSE(brain->isBlending());
}

TEST_F(CameraBrainTest, TheDefaultEaseStartsAndEndsTheBlendSlowly) {
    brain->defaultBlend = 1;
    VirtualCamera* a = Add("A", {0, 0, 0}, 1);
    Add("B", {10, 0, 0}, 0)->priority = 0;
    engine.Tick(0.1f);
    a->priority = -1;
    engine.Tick(0.1f);
    // A linear blend would stand at 1 after a tenth of the time, so anything below that shows the
    // slow start.
    EXPECT_LT(CameraX(), 1.0f);
    // Four more ticks bring the blend to 0.5 s, where an ease that is symmetric about its middle
    // stands at half the distance.
    for (int i = 0; i < 4; ++i) engine.Tick(0.1f);
    EXPECT_NEAR(CameraX(), 5, 1e-3f);
}

// With no duration, the first tick after the switch must land on B and leave no blend running.
TEST_F(CameraBrainTest, ABlendOfZeroSecondsCuts) {
    brain->defaultBlend = 0;
    VirtualCamera* a = Add("A", {0, 0, 0}, 1);
    Add("B", {10, 0, 0}, 0);
    engine.Tick(0.1f);
    a->priority = -1;
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(CameraX(), 10);
    EXPECT_FALSE(brain->isBlending());
}

TEST_F(CameraBrainTest, ASwitchInTheMiddleOfABlendStartsFromWhereTheViewWas) {
    brain->defaultBlend = 1;
    brain->blendEase = Ease::Linear;
    VirtualCamera* a = Add("A", {0, 0, 0}, 1);
    VirtualCamera* b = Add("B", {10, 0, 0}, 0);
    // Priority -5 keeps C below both others until it is raised, so the first blend runs between A
    // and B only.
    VirtualCamera* c = Add("C", {0, 10, 0}, -5);
    engine.Tick(0.1f);
    a->priority = -1;
    b->priority = 1;
    for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
    // The values below are worked out from a view at x = 5, so there is no point in going on
    // without it.
    ASSERT_NEAR(CameraX(), 5, 1e-3f);

    c->priority = 2;
    engine.Tick(0.1f);  // one tenth of the way from (5, 0) to (0, 10)
    EXPECT_EQ(brain->activeVirtualCamera(), c);
    // From (5, 0) a tenth of the way gives x = 5 - 0.5 = 4.5 and y = 1. A blend that started from
    // B's own place would give x = 9 instead.
    EXPECT_NEAR(CameraX(), 4.5f, 1e-3f);
    EXPECT_NEAR(brain->transform()->position().y, 1, 1e-3f);
}

TEST_F(CameraBrainTest, ACameraBlendedAwayFromKeepsFollowingItsTargetDuringTheBlend) {
    brain->defaultBlend = 1;
    brain->blendEase = Ease::Linear;
    Transform* target = scene().CreateGameObject("Target")->transform();
    VirtualCamera* a = Add("A", {0, 0, 0}, 1);
    a->follow = target;
    Add("B", {0, 0, 0}, 0);
    engine.Tick(0.1f);
    a->priority = -1;
    // The target jumps after A has lost its priority, so only a camera that is still updated while
    // blending out can see it. Had A's view been frozen at 0, both ends of the blend would be 0
    // and x would stay there.
    target->SetPosition({20, 0, 0});
    for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
    EXPECT_NEAR(CameraX(), 10, 1e-3f) << "half way between the moving old view (20) and the new one (0)";
}

// The virtual camera's lens is left unset for the first tick, so the 50 given to the real camera
// must survive. Setting 35 on the same live camera then has to show on the next tick without any
// switch.
TEST_F(CameraBrainTest, TheLensFieldOfViewIsShownAndZeroLeavesTheCameraAlone) {
    brain->defaultBlend = 0;
    camera->fieldOfView = 50;
    VirtualCamera* a = Add("A", {0, 0, 0}, 1);
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
    a->fieldOfView = 35;
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
}

TEST_F(CameraBrainTest, WithNoVirtualCameraTheRealCameraIsLeftWhereItIs) {
    brain->transform()->SetPosition({1, 2, 3});
    engine.Tick(0.1f);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    // Compared exactly, because the brain must not write the transform at all when nothing is
    // live.
    EXPECT_EQ(brain->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(CameraBrainTest, CamerasOfAnotherSceneAreNotCandidates) {
    Scene& other = engine.CreateScene("Other");
    // Priority 100 would win easily over the 1 below if the brain looked beyond its own scene.
    other.CreateGameObject("Elsewhere")->AddComponent<VirtualCamera>()->priority = 100;
    VirtualCamera* here = Add("Here", {0, 0, 0}, 1);
    engine.Tick(0.1f);
    EXPECT_EQ(brain->activeVirtualCamera(), here);
}
