// One frame behind: the follower shows the target's pose of the end of the last frame, and leaves with it.
#include <gtest/gtest.h>

#include "camera/FollowLastFramePose.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Gives the target a new pose in each update, one unit along x and 10 degrees about y, so that a
// follower one frame early or late is told apart.
class Stepper : public Component {
public:
    void Update() override {
        transform()->SetPosition(transform()->position() + Vector3(1, 0, 0));
        transform()->Rotate({0, 10, 0});
    }
};

class FollowLastFramePoseTest : public ::testing::Test {
protected:
    // The follower starts under a raised parent and with a roll of its own, which makes both the
    // detaching and the kept rotation offset visible.
    FollowLastFramePoseTest() {
        target = scene().CreateGameObject("Target");
        target->AddComponent<Stepper>();
        parent = scene().CreateGameObject("Parent");
        parent->transform()->SetPosition({0, 5, 0});
        follower = scene().CreateGameObject("Follower", parent->transform());
        follower->transform()->SetLocalEulerAngles({0, 0, 30});
    }
    Scene& scene() { return engine.activeScene(); }

    Engine engine;
    GameObject* target = nullptr;
    GameObject* parent = nullptr;
    GameObject* follower = nullptr;
};

}  // namespace

TEST_F(FollowLastFramePoseTest, inEachFrameItShowsThePoseTheTargetHadAtTheEndOfTheFrameBefore) {
    auto* follow = follower->AddComponent<FollowLastFramePose>();
    follow->target = target->transform();
    // The follower's own starting roll, expected to stay on top of the target's rotation.
    const Quaternion offset = EulerToQuaternion({0, 0, 30});
    // Read before the first tick: for frame 1 the starting pose is the pose of the frame before.
    Vector3 lastPos = target->transform()->position();
    Quaternion lastRot = target->transform()->rotation();
    for (int frame = 1; frame <= 5; ++frame) {
        engine.Tick(1 / 60.f);
        EXPECT_EQ(follower->transform()->parent(), nullptr);
        // In frame 3 the target already stands at x 3, while the follower must be at x 2.
        EXPECT_NEAR(glm::distance(follower->transform()->position(), lastPos), 0, 1e-5f) << "frame " << frame;
        EXPECT_LT(AngleBetween(follower->transform()->rotation(), lastRot * offset), 0.01f) << "frame " << frame;
        // Saved only after the checks, so that the next round compares with this frame's end.
        lastPos = target->transform()->position();
        lastRot = target->transform()->rotation();
    }
}

TEST_F(FollowLastFramePoseTest, theFirstFrameShowsTheTargetAsItStoodAtTheStart) {
    target->transform()->SetPosition({4, 0, 0});
    auto* follow = follower->AddComponent<FollowLastFramePose>();
    follow->target = target->transform();
    engine.Tick(1 / 60.f);
    // The target has stepped on to x 5 by now; the follower still shows 4.
    EXPECT_NEAR(glm::distance(follower->transform()->position(), Vector3(4, 0, 0)), 0, 1e-5f);
}

TEST_F(FollowLastFramePoseTest, withoutATargetItSwitchesItselfOffAndStaysWithItsParent) {
    auto* follow = follower->AddComponent<FollowLastFramePose>();
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(follow->enabled());
    // With nothing to follow it must not detach, unlike in the first test.
    EXPECT_EQ(follower->transform()->parent(), parent->transform());
}

TEST_F(FollowLastFramePoseTest, aFollowerWhoseTargetIsDestroyedRemovesItsObjectAtTheEndOfThatFrame) {
    auto* follow = follower->AddComponent<FollowLastFramePose>();
    follow->target = target->transform();
    engine.Tick(1 / 60.f);
    // The raw pointer would dangle once the object is gone, whereas the Ref then tests as false.
    Ref<GameObject> watched = follower;
    Destroy(target);  // gone at the end of the next frame's ... no: at the end of the frame it is asked in
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(Ref<GameObject>(target)) << "the target went at the end of that frame";
    EXPECT_TRUE(watched) << "the follower still saw it in that frame's late update";
    // The follower outlives its target by one frame: the target goes in the second tick, the
    // follower in the third.
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(watched);
}
