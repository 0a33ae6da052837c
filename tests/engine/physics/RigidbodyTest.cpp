// Rigid bodies against closed-form physics and the game's resting rule, in the real Bullet world.
#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/ConstantForce.h"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // A body far from everything, not pulled by gravity.
    Rigidbody* FloatingBody(float mass = 1.0f) {
        // A unit cube at y 50, well above the other tests' floors. Gravity and angular drag are
        // off, so its velocity and spin change only by what a test applies; linear drag is left at
        // its default, 0.
        GameObject* go = MakeBox(scene, "floating", {0.0f, 50.0f, 0.0f}, Vector3(1.0f), true, mass);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0.0f);
        return rb;
    }
};

// Drag works as a division by 1 + drag * step, not as a subtraction, so no value of it can turn
// the velocity round. With drag 1 over 10 steps the factor is 1.02 to the power -10, about 0.82,
// and the 4 m/s along x become about 3.28.
TEST_F(RigidbodyTest, DragDividesVelocityByOnePlusDragTimesStepEveryStep) {
    struct Case {
        float drag;
        float angularDrag;
        int steps;
    };
    for (const Case c : {Case{0.0f, 0.0f, 10}, Case{1.0f, 0.5f, 10}, Case{3.0f, 3.0f, 25}, Case{10.0f, 0.05f, 5}}) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag << " angular " << c.angularDrag);
        Rigidbody* rb = FloatingBody();
        rb->SetDrag(c.drag);
        rb->SetAngularDrag(c.angularDrag);
        rb->SetVelocity({4.0f, 0.0f, -2.0f});
        rb->SetAngularVelocity({0.0f, 3.0f, 0.0f});
        Run(c.steps);
        const float linear = std::pow(1.0f + c.drag * kStep, -static_cast<float>(c.steps));
        const float angular = std::pow(1.0f + c.angularDrag * kStep, -static_cast<float>(c.steps));
        EXPECT_NEAR(rb->velocity().x, 4.0f * linear, 1e-4f);
        EXPECT_NEAR(rb->velocity().z, -2.0f * linear, 1e-4f);
        EXPECT_NEAR(rb->angularVelocity().y, 3.0f * angular, 1e-4f);
        // Destroy takes effect at the end of a frame. The extra step clears the body away before
        // the next case puts a new one in the same place, where the two would collide.
        Destroy(rb->gameObject());
        Run(1);
    }
}

TEST_F(RigidbodyTest, EachForceModeChangesVelocityByItsClosedForm) {
    struct Case {
        ForceMode mode;
        float mass;
        float push;
        float expectedChange;  // m/s after one step
    };
    // With a push of 10 on 2 kg, Force gives 10 / 2 * 0.02 = 0.1 m/s and Impulse 5. Acceleration
    // and VelocityChange leave out the mass, giving 0.2 and 10. A mass other than 1 is needed to
    // tell the modes apart.
    for (const Case c : {Case{ForceMode::Force, 2.0f, 10.0f, 10.0f / 2.0f * kStep},
                         Case{ForceMode::Acceleration, 2.0f, 10.0f, 10.0f * kStep},
                         Case{ForceMode::Impulse, 2.0f, 10.0f, 10.0f / 2.0f},
                         Case{ForceMode::VelocityChange, 2.0f, 10.0f, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = FloatingBody(c.mass);
        // One step with no push first, so the change measured below comes from a single step after
        // AddForce.
        Run(1);
        rb->AddForce({c.push, 0.0f, 0.0f}, c.mode);
        Run(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedChange, 1e-4f);
        // A continuous force lasts one step only; an instant one was spent at once.
        Run(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedChange, 1e-4f);
        Destroy(rb->gameObject());
        Run(1);
    }
}

TEST_F(RigidbodyTest, TorqueModesChangeSpinByTheirClosedForm) {
    struct Case {
        ForceMode mode;
        float expectedSpin;  // rad/s after one step about y, for a 1 kg unit cube (inertia 1/6)
    };
    // A cube's inertia is mass * edge^2 / 6, here 1/6, so torque is multiplied by 6: Force gives
    // 0.5 * 6 * 0.02 = 0.06 rad/s and Impulse 3. The two modes that ignore inertia give 0.01 and
    // 0.5.
    for (const Case c : {Case{ForceMode::Force, 0.5f * 6.0f * kStep}, Case{ForceMode::Acceleration, 0.5f * kStep},
                         Case{ForceMode::Impulse, 0.5f * 6.0f}, Case{ForceMode::VelocityChange, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = FloatingBody(1.0f);
        Run(1);
        rb->AddTorque({0.0f, 0.5f, 0.0f}, c.mode);
        Run(1);
        EXPECT_NEAR(rb->angularVelocity().y, c.expectedSpin, 2e-3f);
        Destroy(rb->gameObject());
        Run(1);
    }
}

// The sphere starts at y 100 with nothing below it, so no contact disturbs the 50 steps. Angular
// drag plays no part in a fall without spin.
TEST_F(RigidbodyTest, AFallingBodyFollowsGravityStepByStep) {
    GameObject* ball = MakeSphere(scene, "ball", {0.0f, 100.0f, 0.0f}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetAngularDrag(0.0f);
    constexpr int kSteps = 50;
    Run(kSteps);
    // Bullet integrates velocity first, then position: y = y0 + g dt^2 n (n + 1) / 2.
    const float n = kSteps;
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep * n, 1e-3f);
    // Over 50 steps the sum gives a drop of 0.003924 * 1275, about 5.003, where the continuous
    // formula g t^2 / 2 gives 4.905. The tolerance of 0.001 is tight enough to tell the two apart,
    // so a change in the order of integration fails here.
    EXPECT_NEAR(ball->transform()->position().y, 100.0f - 9.81f * kStep * kStep * n * (n + 1.0f) / 2.0f, 1e-3f);
    // Compared exactly: after a Tick the transform holds the body's own pose, not one blended
    // between steps.
    EXPECT_EQ(ball->transform()->position(), rb->position());
}

TEST_F(RigidbodyTest, AConstantForceComponentPushesEveryStep) {
    Rigidbody* rb = FloatingBody(2.0f);
    auto* push = rb->gameObject()->AddComponent<ConstantForce>();
    // The component applies its force again in each step, unlike a single AddForce. Ten steps of 4
    // N on 2 kg add up to 2 * 0.02 * 10 = 0.4 m/s.
    push->force = {4.0f, 0.0f, 0.0f};
    Run(10);
    EXPECT_NEAR(rb->velocity().x, 4.0f / 2.0f * kStep * 10.0f, 1e-4f);
    // With the force at zero the speed has to stay at 0.4: nothing more is added, and without drag
    // nothing is taken away.
    push->force = Vector3(0.0f);
    Run(10);
    EXPECT_NEAR(rb->velocity().x, 4.0f / 2.0f * kStep * 10.0f, 1e-4f);
}

// The ball weighs 50 times the platform's nominal mass, so a platform that reacted to contacts at
// all would visibly give way. Its position and velocity are therefore compared exactly.
TEST_F(RigidbodyTest, AKinematicBodyIgnoresGravityAndContactsButStillTouches) {
    GameObject* platform = MakeBox(scene, "platform", {0.0f, 0.0f, 0.0f}, {4.0f, 0.5f, 4.0f}, true, 1.0f);
    auto* kinematic = platform->GetComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    auto* platformLog = platform->AddComponent<ContactRecorder>();
    GameObject* ball = MakeSphere(scene, "ball", {0.0f, 3.0f, 0.0f}, 0.5f, 50.0f);
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    RunSeconds(2.0f);
    EXPECT_EQ(platform->transform()->position(), Vector3(0.0f));
    EXPECT_EQ(kinematic->velocity(), Vector3(0.0f));
    EXPECT_NEAR(ball->transform()->position().y, 0.25f + 0.5f, 0.05f);  // resting on top
    // One "enter" on each side means that the contact, once made, held while the ball settled and
    // fell asleep.
    EXPECT_EQ(platformLog->Count("enter"), 1);
    EXPECT_EQ(ballLog->Count("enter"), 1);
    EXPECT_EQ(ballLog->First("enter")->other, "platform");
    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping()) << "a still kinematic body lets what rests on it sleep";
    // Lowering the platform wakes the ball, which follows it down.
    for (int i = 0; i < 25; ++i) {
        // 25 steps of 0.02 lower the platform by 0.5 in all, at 1 m/s. The ball's rest height goes
        // from 0.75 to 0.25; a ball left asleep would hang in the air at 0.75.
        platform->transform()->Translate({0.0f, -0.02f, 0.0f}, true);
        Run(1);
    }
    EXPECT_FALSE(ball->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_NEAR(ball->transform()->position().y, 0.75f - 0.5f, 0.06f);
}

// The shelf's top is at 0.25 and the box has a half height of 0.5, so it starts exactly at rest
// and can fall asleep within the 1.5 s. The test depends on that sleep, hence the ASSERT.
TEST_F(RigidbodyTest, MovingAStaticColliderWakesWhatRestsOnIt) {
    GameObject* shelf = MakeBox(scene, "shelf", {0.0f, 0.0f, 0.0f}, {4.0f, 0.5f, 4.0f}, false);
    GameObject* box = MakeBox(scene, "box", {0.0f, 0.75f, 0.0f}, Vector3(1.0f), true);
    auto* rb = box->GetComponent<Rigidbody>();
    RunSeconds(1.5f);
    ASSERT_TRUE(rb->IsSleeping());
    // Only the shelf's transform is touched; nothing is called on the sleeping box. Its next
    // resting height would be -2.25, so a limit of -1 is met whether it is still falling or has
    // landed.
    shelf->transform()->SetPosition({0.0f, -3.0f, 0.0f});
    RunSeconds(1.0f);
    EXPECT_LT(box->transform()->position().y, -1.0f) << "it fell after its support went away";
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndCarriesWhatItPushes) {
    GameObject* pusher = MakeBox(scene, "pusher", {-2.0f, 0.5f, 0.0f}, Vector3(1.0f), true);
    pusher->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Floor();
    GameObject* box = MakeBox(scene, "box", {0.0f, 0.5f, 0.0f}, Vector3(1.0f), true);
    Run(5);
    // The pusher's front face starts at x -1.5 and the box's near face at -0.5, so contact comes
    // after about 20 of the 50 steps.
    for (int i = 0; i < 50; ++i) {
        pusher->transform()->Translate({0.05f, 0.0f, 0.0f}, true);  // 2.5 m/s
        Run(1);
    }
    // Nobody sets this velocity: it follows from the change of the transform over a step, 0.05 /
    // 0.02 = 2.5 m/s. The contact needs it to push the box along.
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->velocity().x, 2.5f, 1e-3f);
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_GT(box->transform()->position().x, 1.0f) << "the dynamic box was pushed along";
}

TEST_F(RigidbodyTest, ABoxDroppedOnAStaticBoxReadsAlmostZeroSoonAfterItStops) {
    struct Case {
        const char* name;
        float height;
        Vector3 spin;
    };
    for (const Case c : {Case{"flat drop", 1.0f, Vector3(0.0f)}, Case{"high drop", 4.0f, Vector3(0.0f)},
                         Case{"tumbling drop", 2.0f, Vector3(3.0f, 1.0f, -2.0f)}}) {
        SCOPED_TRACE(c.name);
        GameObject* base = MakeBox(scene, "base", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, false);
        GameObject* box = MakeBox(scene, "box", {0.0f, c.height, 0.0f}, Vector3(0.5f), true);
        auto* rb = box->GetComponent<Rigidbody>();
        rb->SetAngularVelocity(c.spin);
        // "Stopped" is the last step at which the box still moved visibly (0.1 m/s); it must read at most 0.01
        // well within a second after that, and then keep reading so.
        float lastVisible = 0, firstStill = -1;
        for (int i = 1; i <= 300; ++i) {
            Run(1);
            // A slow moment in mid-bounce can look like rest, so any later speed above 0.1 clears
            // firstStill again. Speeds between 0.01 and 0.1 leave both marks as they are.
            const float speed = glm::length(rb->velocity());
            if (speed > 0.1f) {
                lastVisible = i * kStep;
                firstStill = -1;
            } else if (speed <= 0.01f && firstStill < 0) {
                firstStill = i * kStep;
            }
        }
        // -1 means that the box did not come to rest within the 300 steps, which are 6 s.
        ASSERT_GE(firstStill, 0.0f);
        EXPECT_LE(firstStill - lastVisible, 0.6f) << "the sleep settings aim at about half a second";
        EXPECT_LE(glm::length(rb->velocity()), 0.01f);
        EXPECT_TRUE(rb->IsSleeping());
        // The box has edges of 0.5, so lying on any face its centre is 0.25 above the base. This
        // also catches a tumbling box that fell asleep on an edge.
        EXPECT_NEAR(box->transform()->position().y, 0.25f, 0.05f);
        // The next case builds its base and box in the same place, so both must go first.
        Destroy(base);
        Destroy(box);
        Run(1);
    }
}

TEST_F(RigidbodyTest, ABodyThatStillMovesVisiblyKeepsReportingItsTrueSpeed) {
    // Sliding down a 30 degree slope with friction 0.1 on both sides: a = g (sin 30 - 0.1 cos 30).
    const Quaternion tilt = glm::angleAxis(glm::radians(30.0f), Vec3::right);
    GameObject* slope = MakeBox(scene, "slope", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 60.0f}, false, 1.0f, tilt);
    slope->GetComponent<BoxCollider>()->SetFriction(0.1f);
    // Turning forward by 30 degrees about x gives a vector with y -0.5, which is why this
    // direction leads downhill.
    const Vector3 down = tilt * Vec3::forward;  // along the slope, downhill
    // Half the slope's thickness plus half the box puts the slider right on the surface. It starts
    // 10 uphill of the middle, leaving 20 to slide, while the 2 s measured need only about 8.
    const Vector3 onTop = tilt * Vector3(0.0f, 0.5f + 0.25f, 10.0f);
    GameObject* box = MakeBox(scene, "slider", onTop, Vector3(0.5f), true, 1.0f, tilt);
    box->GetComponent<BoxCollider>()->SetFriction(0.1f);
    auto* rb = box->GetComponent<Rigidbody>();
    const float a = 9.81f * (0.5f - 0.1f * std::cos(glm::radians(30.0f)));
    for (int i = 1; i <= 100; ++i) {
        Run(1);
        const float t = i * kStep;
        if (t < 0.3f) continue;  // settling onto the slope
        // The acceleration comes to 9.81 * (0.5 - 0.087), about 4.06 m/s^2. The allowance grows
        // with the speed: at 1 s it is 0.61 + 0.05, about 0.66 m/s.
        EXPECT_NEAR(glm::dot(rb->velocity(), down), a * t, 0.15f * a * t + 0.05f) << "at " << t << " s";
        ASSERT_FALSE(rb->IsSleeping());
    }
    // A ball rolling on flat ground at walking pace keeps rolling and reporting it.
    GameObject* ground = MakeBox(scene, "ground", {200.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, false);
    (void)ground;
    // The ball starts out sliding, and friction turns part of its speed into spin: a solid ball
    // ends up rolling at 5/7 of its first speed, about 0.71 m/s. The limit of 0.5 lies below that.
    // Three seconds is far longer than a body at rest takes to fall asleep.
    GameObject* ball = MakeSphere(scene, "ball", {200.0f, 0.5f, 0.0f}, 0.5f);
    ball->GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    RunSeconds(3.0f);
    EXPECT_GT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 0.5f);
}

TEST_F(RigidbodyTest, BouncinessSetsHowMuchSpeedABounceKeeps) {
    struct Case {
        float bounciness;  // of both the ball and the floor, so also of the pair
        float lowest, highest;  // rebound height range, m, after a 2 m drop (closed form: bounciness^2 * 2)
    };
    // The ball's underside starts 2 above the floor. Bounciness 0.5 returns 0.25 * 2 = 0.5 m and
    // 0.9 returns 0.81 * 2 = 1.62 m; the ranges leave room for the coarse steps around the impact.
    for (const Case c : {Case{0.0f, 0.0f, 0.05f}, Case{0.5f, 0.35f, 0.65f}, Case{0.9f, 1.3f, 1.8f}}) {
        SCOPED_TRACE(c.bounciness);
        GameObject* floor = Floor();
        floor->GetComponent<BoxCollider>()->SetBounciness(c.bounciness);
        GameObject* ball = MakeSphere(scene, "ball", {0.0f, 2.25f, 0.0f}, 0.25f);
        ball->GetComponent<SphereCollider>()->SetBounciness(c.bounciness);
        auto* rb = ball->GetComponent<Rigidbody>();
        bool bounced = false;
        float highest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            Run(1);
            // The ball falls from 2 m, so its height counts only after it has first moved upwards;
            // otherwise the drop itself would be taken for the rebound. With bounciness 0 it may
            // never do so, and highest stays 0.
            if (rb->velocity().y > 0.1f) bounced = true;
            if (bounced) highest = std::max(highest, ball->transform()->position().y - 0.25f);
            if (bounced && rb->velocity().y < 0.0f) break;  // the top of the first rebound
        }
        EXPECT_GE(highest, c.lowest);
        EXPECT_LE(highest, c.highest);
        Destroy(floor);
        Destroy(ball);
        Run(1);
    }
}

TEST_F(RigidbodyTest, ALaunchAForceOrATeleportWakesASleepingBody) {
    // The three ways a game sets a resting body going: through its velocity, through a force and
    // through its transform. Each has to wake the body by itself, since a sleeping body is not
    // moved by the step.
    enum class Wake { Launch, Force, Teleport };
    for (const Wake wake : {Wake::Launch, Wake::Force, Wake::Teleport}) {
        SCOPED_TRACE(static_cast<int>(wake));
        GameObject* floor = Floor();
        GameObject* box = MakeBox(scene, "box", {0.0f, 0.5f, 0.0f}, Vector3(1.0f), true);
        auto* rb = box->GetComponent<Rigidbody>();
        RunSeconds(1.5f);
        ASSERT_TRUE(rb->IsSleeping());
        // A sleeping body reads exactly zero, not just a small speed, so the speed found after
        // waking is due to the wake alone.
        ASSERT_EQ(rb->velocity(), Vector3(0.0f));
        const Vector3 before = box->transform()->position();
        switch (wake) {
            case Wake::Launch: rb->SetVelocity({0.0f, 4.0f, 2.0f}); break;
            // The force acts for one step only, so it has to be large: 400 N on 1 kg for 0.02 s
            // gives 8 m/s, enough to lift the box off the floor against gravity.
            case Wake::Force: rb->AddForce({0.0f, 400.0f, 0.0f}); break;
            case Wake::Teleport: box->transform()->SetPosition({0.0f, 3.0f, 0.0f}); break;
        }
        Run(3);
        EXPECT_FALSE(rb->IsSleeping());
        // After the teleport the box has no speed of its own; three steps of falling give about
        // 0.59 m/s, which shows that gravity acts on it again.
        EXPECT_GT(glm::length(rb->velocity()), 0.1f);
        EXPECT_GT(glm::length(box->transform()->position() - before), 0.05f);
        Destroy(floor);
        Destroy(box);
        Run(1);
    }
}

TEST_F(RigidbodyTest, SettingATransformMovesItsBodyAlsoThroughAParent) {
    GameObject* rig = scene.CreateGameObject("rig");
    GameObject* box = MakeBox(scene, "box", {0.0f, 10.0f, 0.0f}, Vector3(1.0f), true);
    // The rig stands at the origin, so the box's world position is the same under it. Gravity is
    // turned off below so that the positions can be compared without a fall.
    box->transform()->SetParent(rig->transform());
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Run(1);
    box->transform()->SetPosition({5.0f, 10.0f, 0.0f});
    Run(1);
    EXPECT_EQ(rb->position(), Vector3(5.0f, 10.0f, 0.0f));
    // The parent moves: the child's world pose changed without the child's own values changing.
    rig->transform()->SetPosition({0.0f, 0.0f, 7.0f});
    Run(1);
    // Allows a small error, unlike the check before, because the world position is now put
    // together from the parent's pose and the child's local one.
    EXPECT_NEAR(glm::length(rb->position() - Vector3(5.0f, 10.0f, 7.0f)), 0.0f, 1e-5f);
    const Quaternion turned = glm::angleAxis(glm::radians(90.0f), Vec3::up);
    box->transform()->SetRotation(turned);
    Run(1);
    EXPECT_LT(AngleBetween(rb->rotation(), turned), 0.01f);
}

TEST_F(RigidbodyTest, NestedBodiesAreWrittenBackParentsFirst) {
    // A ragdoll keeps limbs as children of limbs: each written world pose must survive its parent's write.
    GameObject* parent = MakeBox(scene, "parent", {0.0f, 20.0f, 0.0f}, Vector3(1.0f), true);
    GameObject* child = MakeBox(scene, "child", {3.0f, 20.0f, 0.0f}, Vector3(1.0f), true);
    child->transform()->SetParent(parent->transform());
    // The parent flies along z and spins about y, so after 0.6 s it has turned by 1.2 rad. A child
    // carried along by its transform would swing far off its own straight path.
    parent->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 2.0f});
    parent->GetComponent<Rigidbody>()->SetAngularVelocity({0.0f, 2.0f, 0.0f});
    child->GetComponent<Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    for (int i = 0; i < 30; ++i) {
        Run(1);
        // Checked after each step, since a wrong order of writing would show as soon as the parent
        // has moved. The child's tolerance is wider: its world position goes through a conversion
        // to local values and back.
        EXPECT_LT(glm::length(child->transform()->position() - child->GetComponent<Rigidbody>()->position()), 1e-4f);
        EXPECT_LT(glm::length(parent->transform()->position() - parent->GetComponent<Rigidbody>()->position()), 1e-5f);
    }
    // Each body moved by its own velocity, not dragged by the other through the hierarchy.
    EXPECT_NEAR(child->transform()->position().x, 3.0f + 1.0f * 30 * kStep, 1e-3f);
}

// At 30 m/s a ball covers 0.6 in a step and at 60 m/s 1.2, while the wall is 0.2 thick and the
// ball 0.1 or 0.2 across. Checking for overlap only at the end of a step could therefore miss the
// wall altogether.
TEST_F(RigidbodyTest, ASmallFastBodyDoesNotPassThroughAThinWall) {
    struct Case {
        float radius;
        float speed;
    };
    for (const Case c : {Case{0.05f, 30.0f}, Case{0.1f, 30.0f}, Case{0.05f, 60.0f}}) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " speed " << c.speed);
        GameObject* wall = MakeBox(scene, "wall", {0.0f, 5.0f, 3.0f}, {4.0f, 4.0f, 0.2f}, false);
        GameObject* ball = MakeSphere(scene, "ball", {0.0f, 5.0f, 0.0f}, c.radius, 0.1f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity({0.0f, 0.0f, c.speed});
        for (int i = 0; i < 30; ++i) {
            Run(1);
            // The limit is the middle of the wall, whose front face is at z 2.9. It is checked at
            // every step, so that a failure tells when the ball got through.
            ASSERT_LT(ball->transform()->position().z, 3.0f) << "passed the wall after " << i + 1 << " steps";
        }
        Destroy(wall);
        Destroy(ball);
        Run(1);
    }
}

TEST_F(RigidbodyTest, OutOfRangeValuesAreRefusedWithAMessageNamingObjectAndField) {
    Rigidbody* rb = FloatingBody(3.0f);
    // Starts capturing after the body is set up, so the count below covers the four refused calls
    // alone.
    LogCapture capture;
    rb->SetMass(-1.0f);
    rb->SetMass(0.0f);
    rb->SetDrag(-2.0f);
    rb->SetVelocity({NAN, 0.0f, 0.0f});
    // A refused value leaves the old one in place: the mass given at creation, the default drag,
    // and a velocity of zero. A stored NaN would fail the last comparison, since NaN equals
    // nothing.
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(rb->drag(), 0.0f);
    EXPECT_EQ(rb->velocity(), Vector3(0.0f));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(capture.Contains("Rigidbody on 'floating': mass -1"));
    EXPECT_TRUE(capture.Contains("drag -2"));
}

TEST_F(RigidbodyTest, AMassChangeKeepsTheBodysContacts) {
    // The ragdoll changes limb masses at launch; that must not restart the contacts it already has.
    Floor();
    GameObject* box = MakeBox(scene, "box", {0.0f, 0.5f, 0.0f}, Vector3(1.0f), true);
    auto* log = box->AddComponent<ContactRecorder>();
    // The box starts exactly on the floor, so ten steps are plenty to make the contact that the
    // mass change must not disturb.
    Run(10);
    ASSERT_EQ(log->Count("enter"), 1);
    box->GetComponent<Rigidbody>()->SetMass(5.0f);
    Run(10);
    // Taking the body out of the world and putting it back would show here as an "exit" or a
    // second "enter".
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->Count("exit"), 0);
}

TEST_F(RigidbodyTest, TwoBodiesToldToIgnoreEachOtherPassThroughAndStillMeetEverythingElse) {
    Floor();
    // Two boxes made overlapping: told to ignore each other, neither is pushed out; both still land on the floor.
    GameObject* a = MakeBox(scene, "a", {0.0f, 2.0f, 0.0f}, Vector3(1.0f), true);
    GameObject* b = MakeBox(scene, "b", {0.3f, 2.0f, 0.0f}, Vector3(1.0f), true);
    // Called on one body only, yet it has to hold for the pair. It comes before the first step,
    // because the boxes overlap by 0.7 and a single step could already push them apart.
    a->GetComponent<Rigidbody>()->IgnoreCollision(*b->GetComponent<Rigidbody>());
    auto* logA = a->AddComponent<ContactRecorder>();
    RunSeconds(2.0f);
    // Boxes that still collided would be driven towards a distance of 1, their full width. An
    // unchanged 0.3 also shows that landing on the floor did not shift them sideways.
    EXPECT_NEAR(b->transform()->position().x - a->transform()->position().x, 0.3f, 1e-3f) << "not pushed apart";
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.02f) << "on the floor";
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.02f);
    for (const ContactRecorder::Entry& entry : logA->log) EXPECT_NE(entry.other, "b") << entry.kind;
}

}  // namespace
}  // namespace physics_test
