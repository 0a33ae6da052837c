// Contact and trigger messages: once per touching pair, to both sides, with points, normals and impact velocity.
#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

// Lets bodies fall onto, through or out of one another and checks the messages that reach each
// side. A ContactRecorder on both objects logs each message by kind, with the other side's name,
// and the tests count those entries after stepping the world. Two further components act from
// inside a message: Meddler changes the scene and EnterCounter counts. Tests that loop over
// several ways of leaving destroy their objects and run a step between rounds, so that one round's
// contacts do not reach the next.
class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, AContactBeginsOnceStaysWhileTouchingAndEndsOnSeparation) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    GameObject* box = MakeBox(scene, "box", {0.0f, 1.0f, 0.0f}, Vector3(1.0f), true);
    auto* boxLog = box->AddComponent<ContactRecorder>();
    // The box falls 0.5 m, which takes about 0.32 s, so roughly two thirds of the second is spent
    // resting on the floor and sending stay messages.
    RunSeconds(1.0f);
    EXPECT_EQ(boxLog->Count("enter"), 1);
    EXPECT_EQ(floorLog->Count("enter"), 1);
    EXPECT_GT(boxLog->Count("stay"), 20);
    EXPECT_EQ(boxLog->Count("stay"), floorLog->Count("stay"));
    EXPECT_EQ(boxLog->Count("exit"), 0);
    EXPECT_EQ(boxLog->First("enter")->other, "floor");
    EXPECT_EQ(floorLog->First("enter")->other, "box");

    // At 6 m/s the box is about 1.8 - 0.44 = 1.36 m up after 0.3 s and still rising, so it cannot
    // land again and spoil the counts.
    box->GetComponent<Rigidbody>()->SetVelocity({0.0f, 6.0f, 0.0f});
    const int staysBefore = boxLog->Count("stay");
    RunSeconds(0.3f);
    EXPECT_EQ(boxLog->Count("exit"), 1);
    EXPECT_EQ(floorLog->Count("exit"), 1);
    // One more stay is allowed, for a step in which the pair still counts as touching.
    EXPECT_LE(boxLog->Count("stay") - staysBefore, 1);
    EXPECT_EQ(boxLog->Count("enter"), 1);
}

TEST_F(ContactsTest, ContactMessagesCarryPointsNormalsAndTheImpactVelocity) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    GameObject* ball = MakeSphere(scene, "ball", {0.0f, 2.0f, 0.0f}, 0.5f);
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    RunSeconds(1.0f);
    const ContactRecorder::Entry* onBall = ballLog->First("enter");
    const ContactRecorder::Entry* onFloor = floorLog->First("enter");
    // Both entries are read through pointers below, so the test has to stop here if either side
    // heard nothing.
    ASSERT_TRUE(onBall && onFloor);
    EXPECT_GE(onBall->contacts, 1);
    // Normals point from the other side towards the receiver.
    EXPECT_NEAR(onBall->normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onFloor->normal.y, -1.0f, 1e-3f);
    // The ball falls straight down onto the floor's top at y = 0, so the contact point lies there,
    // right under its centre.
    EXPECT_NEAR(onBall->point.y, 0.0f, 0.05f);
    EXPECT_NEAR(onBall->point.x, 0.0f, 1e-3f);
    // Falling 1.5 m gives about 5.4 m/s; seen from the ball the floor comes up at it.
    EXPECT_NEAR(onBall->relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.3f);
    EXPECT_NEAR(onFloor->relativeVelocity.y, -onBall->relativeVelocity.y, 1e-5f);
}

TEST_F(ContactsTest, AColliderThatLeavesTheWorldEndsItsContacts) {
    enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };
    for (const Leave leave : {Leave::DisableCollider, Leave::DeactivateObject, Leave::DestroyObject,
                              Leave::DestroyCollider}) {
        SCOPED_TRACE(static_cast<int>(leave));
        GameObject* floor = Floor();
        auto* floorLog = floor->AddComponent<ContactRecorder>();
        // The box starts with its underside at y = 0, already touching, so ten steps are enough
        // for the contact to begin.
        GameObject* box = MakeBox(scene, "box", {0.0f, 0.5f, 0.0f}, Vector3(1.0f), true);
        auto* boxLog = box->AddComponent<ContactRecorder>();
        Run(10);
        ASSERT_EQ(floorLog->Count("enter"), 1);
        switch (leave) {
            case Leave::DisableCollider: box->GetComponent<BoxCollider>()->SetEnabled(false); break;
            case Leave::DeactivateObject: box->SetActive(false); break;
            case Leave::DestroyObject: Destroy(box); break;
            case Leave::DestroyCollider: Destroy(box->GetComponent<BoxCollider>()); break;
        }
        Run(10);
        EXPECT_EQ(floorLog->Count("exit"), 1);
        // The exit must be the last entry: a stay after it would mean the floor still believed in
        // the pair.
        EXPECT_EQ(floorLog->log.back().kind, "exit");
        EXPECT_EQ(floorLog->log.back().other, "box");
        // Re-enabling is tried only in this case, where box and collider both still exist. The
        // box's own log must not be read after DestroyObject, since it went with the box.
        if (leave == Leave::DisableCollider) {
            EXPECT_EQ(boxLog->Count("exit"), 0) << "the side that leaves hears nothing";
            box->GetComponent<BoxCollider>()->SetEnabled(true);
            Run(5);
            EXPECT_EQ(floorLog->Count("enter"), 2) << "coming back is a new contact";
        }
        Destroy(floor);
        // In the DestroyObject case the pointer is already dead, so it must not be used again.
        if (leave != Leave::DestroyObject) Destroy(box);
        Run(1);
    }
}

TEST_F(ContactsTest, ATriggerReportsOneEnterPerEntryAndOneExitToBothSides) {
    // The volume spans y = 4 to 6 and there is no floor. From y = 8 the ball falls about 11 m in
    // 1.5 s, so it enters at the top and leaves at the bottom.
    GameObject* volume = MakeBox(scene, "finish", {0.0f, 5.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, false);
    volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* volumeLog = volume->AddComponent<ContactRecorder>();
    GameObject* ball = MakeSphere(scene, "ball", {0.0f, 8.0f, 0.0f}, 0.25f);
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    RunSeconds(1.5f);  // falls through the volume
    EXPECT_EQ(volumeLog->Count("trigger enter"), 1);
    EXPECT_EQ(volumeLog->Count("trigger exit"), 1);
    EXPECT_EQ(ballLog->Count("trigger enter"), 1);
    EXPECT_EQ(ballLog->Count("trigger exit"), 1);
    EXPECT_EQ(ballLog->First("trigger enter")->other, "finish");
    EXPECT_EQ(volumeLog->First("trigger enter")->other, "ball");
    EXPECT_EQ(ballLog->Count("enter") + ballLog->Count("stay"), 0) << "a trigger is no contact";
    EXPECT_LT(ball->transform()->position().y, 3.0f) << "a trigger does not stop a body";

    // Back up through it: a second entry is a second enter.
    ball->transform()->SetPosition({0.0f, 8.0f, 0.0f});
    // The ball had reached nearly 15 m/s; clearing that makes the second fall like the first. The
    // jump from below to above the volume must not count as an entry, or the total would be three.
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    RunSeconds(1.5f);
    EXPECT_EQ(volumeLog->Count("trigger enter"), 2);
}

TEST_F(ContactsTest, AnOverlapEndsWhenEitherSideLeaves) {
    enum class Leave { Volume, Body };
    for (const Leave leave : {Leave::Volume, Leave::Body}) {
        SCOPED_TRACE(leave == Leave::Volume ? "the volume is disabled" : "the body is deactivated");
        GameObject* volume = MakeBox(scene, "volume", {0.0f, 5.0f, 0.0f}, Vector3(4.0f), false);
        volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* volumeLog = volume->AddComponent<ContactRecorder>();
        GameObject* ball = MakeSphere(scene, "ball", {0.0f, 5.0f, 0.0f}, 0.25f);
        // The ball has to stay inside, so that the only way for the overlap to end is the change
        // made below.
        ball->GetComponent<Rigidbody>()->SetUseGravity(false);
        auto* ballLog = ball->AddComponent<ContactRecorder>();
        Run(3);
        ASSERT_EQ(ballLog->Count("trigger enter"), 1);
        if (leave == Leave::Volume) {
            volume->GetComponent<BoxCollider>()->SetEnabled(false);
            // No step runs between the change and this check: the exit is sent from within the
            // call that disables the collider. The side that left hears none.
            EXPECT_EQ(ballLog->Count("trigger exit"), 1);
            EXPECT_EQ(volumeLog->Count("trigger exit"), 0);
        } else {
            ball->SetActive(false);
            EXPECT_EQ(volumeLog->Count("trigger exit"), 1);
            EXPECT_EQ(volumeLog->log.back().other, "ball");
        }
        Run(3);
        // Two is one enter for each side, and it must still be two after further steps.
        EXPECT_EQ(volumeLog->Count("trigger enter") + ballLog->Count("trigger enter"), 2) << "no second entry";
        Destroy(volume);
        Destroy(ball);
        Run(1);
    }
}

TEST_F(ContactsTest, MakingABodyKinematicOrHeavierDoesNotRestartItsContacts) {
    // A late racer is stopped and made kinematic inside the finish volume; that is no second entry.
    GameObject* volume = MakeBox(scene, "finish", {0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}, false);
    volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Floor();
    // The racer rests on the floor and inside the volume from the start, so it has both a contact
    // and an overlap to lose.
    GameObject* racer = MakeBox(scene, "racer", {0.0f, 0.25f, 0.0f}, Vector3(0.5f), true);
    auto* log = racer->AddComponent<ContactRecorder>();
    Run(10);
    ASSERT_EQ(log->Count("trigger enter"), 1);
    ASSERT_EQ(log->Count("enter"), 1);
    auto* body = racer->GetComponent<Rigidbody>();
    body->SetVelocity(Vector3(0.0f));
    // The switch to kinematic, and the new mass later, must leave the running overlap alone: an
    // exit followed by a new enter would count the racer twice.
    body->SetIsKinematic(true);
    Run(10);
    body->SetMass(3.0f);
    Run(10);
    EXPECT_EQ(log->Count("trigger enter"), 1);
    EXPECT_EQ(log->Count("trigger exit"), 0);
}

TEST_F(ContactsTest, ATriggerOnABodysChildFindsStaticCollidersAndTellsTheBody) {
    Floor();
    GameObject* racer = MakeSphere(scene, "racer", {0.0f, 3.0f, 0.0f}, 0.25f);
    auto* racerLog = racer->AddComponent<ContactRecorder>();
    GameObject* sensor = scene.CreateGameObject("sensor", racer->transform());
    auto* zone = sensor->AddComponent<SphereCollider>();
    // The trigger reaches 1 m while the ball's radius is 0.25, so it meets the floor when the
    // centre is at y = 1, well before the ball lands. It also encloses the ball from the start,
    // which must not count as an entry.
    zone->SetRadius(1.0f);
    zone->SetIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<ContactRecorder>();
    Run(1);
    EXPECT_EQ(zone->attachedRigidbody(), racer->GetComponent<Rigidbody>());
    EXPECT_EQ(sensorLog->Count("trigger enter"), 0) << "a trigger does not meet its own body";
    RunSeconds(1.5f);
    EXPECT_EQ(sensorLog->Count("trigger enter"), 1);
    EXPECT_EQ(sensorLog->First("trigger enter")->other, "floor");
    EXPECT_EQ(racerLog->Count("trigger enter"), 1) << "the body's object hears its child's trigger";
    EXPECT_NEAR(racer->transform()->position().y, 0.25f, 0.05f) << "the trigger did not hold the body up";
}

TEST_F(ContactsTest, AChildColliderReportsToItsOwnObjectAndToItsBodysObject) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    GameObject* racer = scene.CreateGameObject("racer");
    racer->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    auto* racerLog = racer->AddComponent<ContactRecorder>();
    GameObject* foot = scene.CreateGameObject("foot", racer->transform());
    foot->transform()->SetLocalPosition({0.0f, -0.25f, 0.0f});
    foot->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* footLog = foot->AddComponent<ContactRecorder>();
    // The body is added after the child's collider, so the collider has to attach itself to a body
    // that arrives later.
    racer->AddComponent<Rigidbody>();
    RunSeconds(1.0f);
    EXPECT_EQ(footLog->Count("enter"), 1);
    EXPECT_EQ(racerLog->Count("enter"), 1);
    EXPECT_EQ(floorLog->Count("enter"), 1);
    EXPECT_EQ(floorLog->First("enter")->other, "racer") << "the other side is the body's object";
    EXPECT_EQ(foot->GetComponent<BoxCollider>()->attachedRigidbody(), racer->GetComponent<Rigidbody>());
}

// Destroys and makes things from inside its messages, as game code does.
class Meddler : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        // The other object is gone at once, in the middle of message delivery, so c.gameObject
        // must not be used after this line.
        DestroyImmediate(c.gameObject);
        GameObject* made = scene()->CreateGameObject("made");
        // Ten metres to the side, so the new box falls clear of the others and lands on the floor
        // alone.
        made->transform()->SetPosition({10.0f, 1.0f, 0.0f});
        made->AddComponent<BoxCollider>();
        made->AddComponent<Rigidbody>();
        // Without its collider this object falls on through the floor and makes no further
        // contact, which keeps calls at one.
        gameObject()->GetComponent<Collider>()->SetEnabled(false);
        ++calls;
    }
    int calls = 0;
};

// Counts into storage the test owns, so the count outlives the object.
class EnterCounter : public Component {
public:
    // The counter is borrowed, not owned: it must outlive the component.
    explicit EnterCounter(int* count) : count_(count) {}
    void OnCollisionEnter(const Collision&) override { ++*count_; }

private:
    int* count_;
};

TEST_F(ContactsTest, ChangesMadeInsideAMessageWaitUntilTheMessagesAreOut) {
    Floor();
    // There is a gap of 0.5 m between a and b, and b hovers without gravity, so the first contact
    // is a landing on b after about 0.32 s. That leaves time for the box made in the message to
    // fall 0.5 m and settle.
    GameObject* a = MakeBox(scene, "a", {0.0f, 3.0f, 0.0f}, Vector3(1.0f), true);
    GameObject* b = MakeBox(scene, "b", {0.0f, 1.5f, 0.0f}, Vector3(1.0f), true);
    b->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* meddler = a->AddComponent<Meddler>();
    int bEnters = 0;
    b->AddComponent<EnterCounter>(&bEnters);
    // The raw pointer is no use once b is destroyed; the Ref can still be asked and then reads as
    // empty.
    const Ref<GameObject> bRef(b);
    RunSeconds(1.0f);
    EXPECT_EQ(meddler->calls, 1);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(bEnters, 0) << "b was destroyed by a's message before its own turn";
    GameObject* made = scene.Find("made");
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->transform()->position().y, 0.5f, 0.05f) << "the body made inside a message joined and fell";
    EXPECT_EQ(world.bodyCount(), 2);      // a and made
    EXPECT_EQ(world.colliderCount(), 2);  // floor and made; a's collider is disabled
}

TEST_F(ContactsTest, TwoStaticCollidersAndAStaticTriggerOnTheGroundSayNothing) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    GameObject* wall = MakeBox(scene, "wall", {0.0f, 0.5f, 0.0f}, Vector3(1.0f), false);
    // The zone is centred on the ground, so its lower half overlaps the floor. None of the three
    // has a body, and the floor's log must stay empty of every kind of message.
    GameObject* zone = MakeBox(scene, "zone", {2.0f, 0.0f, 0.0f}, Vector3(2.0f), false);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    (void)wall;
    Run(10);
    EXPECT_TRUE(floorLog->log.empty());
}

}  // namespace
}  // namespace physics_test
