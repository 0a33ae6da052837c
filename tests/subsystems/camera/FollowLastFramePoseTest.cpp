// One frame behind: the follower shows the target's pose of the end of the last frame, and leaves with it.
#include <gtest/gtest.h>

#include "subsystems/camera/FollowLastFramePose.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Moves its object 1 unit along x and turns it 10 degrees in each Update. No two frames then share
// a pose, and a follower that is one frame early or late is off by a whole unit and 10 degrees.
class Stepper : public Component {
public:
    void Update() override {
        transform()->SetPosition(transform()->position() + Vector3(1, 0, 0));
        transform()->Rotate({0, 10, 0});
    }
};

// The target steps in every frame, while the follower starts under a parent 5 units up with a roll
// of its own. Each test adds FollowLastFramePose itself, because what stands in the scene at that
// moment, and whether a target is set, is what the tests vary.
class FollowLastFramePoseTest : public ::testing::Test {
protected:
    FollowLastFramePoseTest() {
        target = scene().CreateGameObject("Target");
        target->AddComponent<Stepper>();
        parent = scene().CreateGameObject("Parent");
        parent->transform()->SetPosition({0, 5, 0});
        follower = scene().CreateGameObject("Follower", parent->transform());
        // The parent is not turned, so this local roll is also the world roll. The follower keeps
        // it as an offset applied after the target's rotation.
        follower->transform()->SetLocalEulerAngles({0, 0, 30});
    }
    Scene& scene() { return engine.activeScene(); }

    Engine engine;
    GameObject* target = nullptr;
    GameObject* parent = nullptr;
    GameObject* follower = nullptr;
};

}  // namespace

TEST_F(FollowLastFramePoseTest, InEachFrameItShowsThePoseTheTargetHadAtTheEndOfTheFrameBefore) {
    auto* follow = follower->AddComponent<FollowLastFramePose>();
    follow->target = target->transform();
    const Quaternion offset = EulerToQuaternion({0, 0, 30});
    // Taken before the first tick, since frame 1 has to show the starting pose: the target steps
    // to x = 1 while the follower shows x = 0, and in frame 2 the follower shows 1.
    Vector3 lastPos = target->transform()->position();
    Quaternion lastRot = target->transform()->rotation();
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Tick(1 / 60.f);
        // The follower has left its parent by the end of the first frame.
        EXPECT_EQ(follower->transform()->parent(), nullptr);
        EXPECT_NEAR(glm::distance(follower->transform()->position(), lastPos), 0, 1e-5f) << "frame " << frame;
        EXPECT_LT(AngleBetween(follower->transform()->rotation(), lastRot * offset), 0.01f) << "frame " << frame;
        // Read after the checks, so these values are the target's pose at the end of this frame,
        // which the next round expects of the follower.
        lastPos = target->transform()->position();
        lastRot = target->transform()->rotation();
    }
}

TEST_F(FollowLastFramePoseTest, TheFirstFrameShowsTheTargetAsItStoodAtTheStart) {
    // In the tick below the target steps on to x = 5, so a follower at 4 shows the starting place
    // and not the current one.
    target->transform()->SetPosition({4, 0, 0});
    auto* follow = follower->AddComponent<FollowLastFramePose>();
    follow->target = target->transform();
    engine.Tick(1 / 60.f);
    EXPECT_NEAR(glm::distance(follower->transform()->position(), Vector3(4, 0, 0)), 0, 1e-5f);
}

TEST_F(FollowLastFramePoseTest, WithoutATargetItSwitchesItselfOffAndStaysWithItsParent) {
    auto* follow = follower->AddComponent<FollowLastFramePose>();
    engine.Tick(1 / 60.f);
    // With no target the component ends up disabled and the follower is not detached, in contrast
    // to the case with a target, where the parent is gone after one frame.
    EXPECT_FALSE(follow->enabled());
    EXPECT_EQ(follower->transform()->parent(), parent->transform());
}

TEST_F(FollowLastFramePoseTest, AFollowerWhoseTargetIsDestroyedRemovesItsObjectAtTheEndOfThatFrame) {
    auto* follow = follower->AddComponent<FollowLastFramePose>();
    follow->target = target->transform();
    engine.Tick(1 / 60.f);
    // A Ref tests false once its object is destroyed, which a raw pointer cannot tell. Both are
    // taken while the objects still live.
    Ref<GameObject> watchedTarget = target;
    Ref<GameObject> watchedFollower = follower;
    Destroy(target);
    engine.Tick(1 / 60.f);  // the target goes at the end of this frame, after the follower last saw it
    EXPECT_FALSE(watchedTarget);
    EXPECT_TRUE(watchedFollower);
    engine.Tick(1 / 60.f);  // the follower finds it gone and leaves at the end of this frame
    EXPECT_FALSE(watchedFollower);
}
