// The hip's relay, on the real Bullet world: a contact of the hip reaches the racer body, the finish sensor and the
// effects (each the nearest one up the hierarchy), and a trigger volume the hip enters reaches the finish sensor.
#include "subsystems/racer/HipJoint.h"

#include <vector>

#include "common/channels/LocalChannel.h"
#include "engine/physics/SphereCollider.h"
#include "subsystems/feedback/FXManager.h"
#include "subsystems/race/rules/PlayerSensor.h"
#include "subsystems/racer/RacerFixture.h"

namespace racer_test {
namespace {

// Checks that contacts and trigger entries felt by the hip are passed on to the components above
// it: the ragdoll's manager, the finish sensor and the effects. A test lays out slabs or volumes,
// builds the racer, adds the receivers it needs and then runs physics until a real contact or
// entry brings the result. Everything must be wired before the first run, since the racer starts
// falling with it.
class HipJointTest : public RacerFixture {
protected:
    Korvane::BoolVariable gamePlayStarted{true};
    Korvane::ObjectChannel hitTarget;
    CountedChannel reachedEnd;
    Korvane::IntVariable playersReached{0};

    // Call this after BuildRacer, as the sensor goes on the racer. It is tied by address to the
    // fixture's channels and variables, so a test reads the outcome from those. The win channel is
    // left unset for the test that needs it.
    PlayerSensor& AddSensor() {
        auto* sensor = racer->AddComponent<PlayerSensor>();
        sensor->isGamePlayStarted = &gamePlayStarted;
        sensor->playerHitTarget = &hitTarget;
        sensor->onPlayerReachedEnd = reachedEnd.get();
        sensor->numberOfPlayersReached = &playersReached;
        return *sensor;
    }
};

TEST_F(HipJointTest, ALandingContactReachesTheBodyFirstAndThenTheEffects) {
    AddSlab("Tile");
    RacerOptions lyingAway = Lying();
    // Shifts the body away from the racer object, so an effect found near x 3 and z 4 must have
    // taken its place from the hip and not from the racer's own position.
    lyingAway.rootLocalPosition += Vector3(3.0f, 0.0f, 4.0f);
    BuildRacer(lyingAway);
    // The landing effect notes, as it is made, whether the body had already seen the same contact.
    std::vector<bool> bodyArmedWhenEffectMade;
    const engine::Prefab landing{"Landing", [&](GameObject&) {
                                     bodyArmedWhenEffectMade.push_back(manager->waitingForStop());
                                 }};
    auto* effects = racer->AddComponent<FXManager>();
    effects->landingTemplate = &landing;
    effects->delay = 5.0f;
    AddSensor();
    effects->OnJump();

    ASSERT_TRUE(RunUntil([&] { return manager->waitingForStop(); }, 0.5f));
    // An ASSERT, because the next line reads element 0 and an empty list has none.
    ASSERT_EQ(bodyArmedWhenEffectMade.size(), 1u) << "one landing effect, made in the same contact message";
    EXPECT_TRUE(bodyArmedWhenEffectMade[0]);
    Run(0.5f);
    EXPECT_EQ(bodyArmedWhenEffectMade.size(), 1u) << "bounces make no more";
    const GameObject& effect = Live(scene.Find("Landing"));
    const Vector3 at = effect.transform()->position();
    EXPECT_NEAR(at.x, 3.0f, 0.3f) << "under the hip";
    // The height is held much tighter than x and z: the tile's top is fixed, while the body may
    // drift sideways as it falls.
    EXPECT_NEAR(at.y, 0.0f, 0.02f) << "on the tile's top";
    EXPECT_NEAR(at.z, 4.0f, 0.3f) << "under the hip";
}

TEST_F(HipJointTest, ATargetUnderTheHipReachesTheFinishSensorAndNotTheStopWatch) {
    GameObject* target = AddSlab("Target");
    BuildRacer(Lying());
    AddSensor();
    std::vector<GameObject*> hits;
    hitTarget.AddListener([&](GameObject* hit) { hits.push_back(hit); });

    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 0.5f));
    EXPECT_EQ(hits.front(), target);
    // The sensor was told of the contact, but unlike a landing on a tile it does not start the
    // body's wait for standstill.
    EXPECT_FALSE(manager->waitingForStop());
}

TEST_F(HipJointTest, TheHipEnteringTheFinishVolumeReachesTheSensorWhoseWinMomentIsTheBodysVictory) {
    AddSlab("Ground");
    GameObject* finish = scene.CreateGameObject("Finish");
    finish->SetTag("EndTrack");
    // Centred at 0.1 and 0.2 high, the volume fills the space from the ground's top at 0 up to
    // 0.2.
    finish->transform()->SetPosition({0.0f, 0.1f, 0.0f});
    auto* volume = finish->AddComponent<engine::BoxCollider>();
    volume->SetSize({2.0f, 0.2f, 2.0f});
    volume->SetIsTrigger(true);
    BuildRacer({{0.0f, 0.0f, 0.0f}, {-90.0f, 0.0f, 0.0f}, 0.0f});  // lying 0.5 m up: it falls into the volume
    PlayerSensor& sensor = AddSensor();
    auto* winMoment = racer->AddComponent<Korvane::LocalChannel>();
    // Joins the two ends: the sensor raises the channel and the channel calls the body's OnWin. It
    // has to be in place before physics runs, or the win would pass the body by.
    winMoment->AddListener(manager, &RagdollManager::OnWin);
    sensor.onLevelWinInstancer = winMoment;

    ASSERT_TRUE(RunUntil([&] { return reachedEnd.raised > 0; }, 1.0f));
    EXPECT_TRUE(sensor.hasReachedEnd());
    EXPECT_EQ(playersReached.Value(), 1);
    EXPECT_TRUE(manager->hasWon());
    EXPECT_FALSE(root->activeSelf());
    Run(0.5f);
    // Half a second later the count is still 1, so the finish is reported once and not again.
    EXPECT_EQ(reachedEnd.raised, 1);
}

TEST_F(HipJointTest, AHipWithNoReceiversUpItsHierarchyLandsAndEntersVolumesWithoutHarm) {
    AddSlab("Tile");
    GameObject* finish = scene.CreateGameObject("Finish");
    finish->SetTag("EndTrack");
    auto* volume = finish->AddComponent<engine::BoxCollider>();
    volume->SetSize({2.0f, 0.4f, 2.0f});
    volume->SetIsTrigger(true);
    // The hip has no parent and carries none of the receivers, so the search up the hierarchy
    // finds nothing for either message.
    GameObject* hip = scene.CreateGameObject("Hips");
    hip->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    hip->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    hip->AddComponent<engine::Rigidbody>();
    hip->AddComponent<HipJoint>();
    Run(1.0f);
    // At rest on the tile the sphere's centre is at its radius, 0.1. Had the volume, whose top is
    // at 0.2, held it up, the centre would be at 0.3.
    EXPECT_LT(hip->transform()->position().y, 0.2f) << "it fell through the volume onto the tile";
}

}  // namespace
}  // namespace racer_test
