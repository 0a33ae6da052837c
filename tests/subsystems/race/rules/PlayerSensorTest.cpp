// The finish line and target contacts, with racers falling through real trigger volumes and onto real targets.
#include "subsystems/race/rules/PlayerSensor.h"

#include <string>
#include <vector>

#include "common/channels/LocalChannel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "subsystems/race/rules/RulesFixture.h"
#include "subsystems/race/rules/TargetManager.h"
#include "subsystems/racer/AnimationManager.h"

namespace rules_test {
namespace {

// Racers are balls that physics drops into the finish volume or onto a target, so contacts reach
// the sensor through the engine. Arrivals, the win and lose channels and gamePlayStarted are
// shared by all racers of a test, so the outcome depends on who lands first.
class PlayerSensorTest : public RulesFixture {
protected:
    Korvane::IntVariable arrivals{0};
    CountedChannel levelWin, levelLose;
    Korvane::ObjectChannel hitTarget;
    // Compared by count only, as a target that was hit no longer exists afterwards.
    std::vector<GameObject*> hits;
    GameObject* chair = nullptr;
    GameObject* finish = nullptr;

    // The two counters are raised by listeners that keep a pointer to this struct, so it must not
    // move in memory after AddRacer.
    struct Racer {
        GameObject* root;
        PlayerSensor* sensor;
        engine::Animator* animator;
        int ownWins = 0;
        int reachedEnd = 0;
    };
    // Held by pointer so that a growing vector leaves each Racer where its listeners expect it;
    // the references AddRacer returns stay valid for the same reason.
    std::vector<std::unique_ptr<Racer>> racers;
    // Each sensor gets its own channel here, unlike the shared win and lose channels, so a test
    // can tell which racer arrived. They must outlive the sensors' use of them.
    std::vector<std::unique_ptr<CountedChannel>> reachedChannels;

    PlayerSensorTest() {
        hitTarget.AddListener([this](GameObject* target) { hits.push_back(target); });
        finish = scene.CreateGameObject("EndTrack");
        finish->SetTag("EndTrack");
        finish->transform()->SetPosition({0, 1, 20});
        auto* volume = finish->AddComponent<engine::BoxCollider>();
        // Centred at {0, 1, 20}, the volume covers x -3 to 3, y 0 to 2 and z 19 to 21. A ball of
        // radius 0.3 dropped from y 3 has its underside at 2.7, so it starts outside and enters by
        // falling.
        volume->SetSize({6, 2, 2});
        volume->SetIsTrigger(true);
        chair = scene.CreateGameObject("Chair");
        chair->transform()->SetPosition({4, 0, 22});
        // Turned so that the seat, which lies along the chair's forward direction, depends on its
        // rotation and not only on its position.
        chair->transform()->SetEulerAngles({0, 90, 0});
        scene.CreateGameObject("ChairPoint", chair->transform())->SetTag("ChairPoint");
    }

    // A small ball with the sensor, dropped from `at`.
    Racer& AddRacer(Vector3 at, bool isPlayer) {
        auto r = std::make_unique<Racer>();
        GameObject* root = scene.CreateGameObject(isPlayer ? "Player" : "Enemy");
        root->transform()->SetPosition(at);
        root->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        root->AddComponent<engine::Rigidbody>();
        r->animator = AddRecorder(*root, {"sitDown"});
        root->AddComponent<AnimationManager>()->animator = r->animator;
        GameObject* crown = scene.CreateGameObject("Crown", root->transform());
        GameObject* emoji = scene.CreateGameObject("Emoji", root->transform());
        // Both start hidden, so a test that finds one shown knows the sensor showed it.
        crown->SetActive(false);
        emoji->SetActive(false);
        auto* own = root->AddComponent<Korvane::LocalChannel>();
        // The raw pointer is taken before the unique_ptr is moved into racers; the move hands over
        // ownership but leaves the object at the same address.
        Racer* raw = r.get();
        own->AddListener([raw] { ++raw->ownWins; });
        auto& reached = *reachedChannels.emplace_back(std::make_unique<CountedChannel>());
        reached.channel.AddListener([raw] { ++raw->reachedEnd; });

        auto* s = root->AddComponent<PlayerSensor>();
        s->playerHitTarget = &hitTarget;
        s->numberOfPlayersReached = &arrivals;
        s->Crown = crown->transform();
        s->Emoji = emoji->transform();
        // Set for the player alone: its arrival stops gameplay, an opponent's does not.
        s->fireGameEndEvents = isPlayer;
        s->onPlayerReachedEnd = reached.get();
        s->onLevelWin = levelWin.get();
        s->onLevelLose = levelLose.get();
        s->onLevelWinInstancer = own;
        s->isGamePlayStarted = &gamePlayStarted;
        r->root = root;
        r->sensor = s;
        return *racers.emplace_back(std::move(r));
    }

    // Reads the object's own active flag, which does not take its parents into account.
    static bool Shown(const engine::Ref<engine::Transform>& t) { return Live(t).gameObject()->activeSelf(); }
    // One unit in front of the chair, the point where late arrivals are expected to end their
    // jump.
    Vector3 Seat() const { return chair->transform()->position() + chair->transform()->forward(); }
};

TEST_F(PlayerSensorTest, ThePlayerArrivingFirstWinsTheLevelAndStopsGameplay) {
    gamePlayStarted.SetValue(true);
    Racer& player = AddRacer({0, 3, 20}, true);
    Run(1.0f);
    EXPECT_TRUE(player.sensor->hasReachedEnd());
    EXPECT_EQ(player.reachedEnd, 1);
    EXPECT_EQ(player.ownWins, 1);
    EXPECT_EQ(levelWin.raised, 1);
    EXPECT_EQ(levelLose.raised, 0);
    EXPECT_EQ(arrivals.Value(), 1);
    EXPECT_FALSE(gamePlayStarted.Value());
    EXPECT_TRUE(Shown(player.sensor->Crown));
    EXPECT_FALSE(Shown(player.sensor->Emoji));
}

// The opponent takes the first place by raising arrivals to 1, so the player's arrival counts as
// late: Emoji instead of Crown, a lost level and a jump to the seat.
TEST_F(PlayerSensorTest, AnOpponentFirstLosesTheLevelAndThePlayerLaterSitsOnTheSeat) {
    gamePlayStarted.SetValue(true);
    Racer& opponent = AddRacer({-2, 3, 20}, false);
    Run(1.0f);
    EXPECT_EQ(levelWin.raised, 0);
    EXPECT_EQ(levelLose.raised, 1) << "the opponent's sensor raises its lose channel";
    EXPECT_TRUE(gamePlayStarted.Value()) << "an opponent does not end gameplay";
    EXPECT_TRUE(Shown(opponent.sensor->Crown));
    EXPECT_EQ(opponent.ownWins, 1);

    Racer& player = AddRacer({2, 3, 20}, true);
    Run(0.8f);
    ASSERT_TRUE(player.sensor->hasReachedEnd());
    // One from the opponent winning and one from the player arriving late, both on the shared
    // channel.
    EXPECT_EQ(levelLose.raised, 2);
    EXPECT_EQ(player.ownWins, 0);
    EXPECT_FALSE(gamePlayStarted.Value());
    EXPECT_TRUE(Shown(player.sensor->Emoji));
    EXPECT_FALSE(Shown(player.sensor->Crown));
    auto& body = Live(player.root->GetComponent<engine::Rigidbody>());
    // A kinematic body is not moved by gravity, so the jump to the seat is not disturbed by the
    // fall that brought the racer here.
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(player.animator->IsTriggerSet("sitDown")) << "it sits once the jump is over";
    // The rest of the jump: only after it does the racer stand at the seat and get its sitting
    // trigger.
    Run(1.1f);
    const Vector3 p = player.root->transform()->position();
    EXPECT_NEAR(glm::length(p - Seat()), 0.0f, 1e-3f);
    EXPECT_TRUE(player.animator->IsTriggerSet("sitDown"));
    EXPECT_EQ(arrivals.Value(), 1) << "only the first arrival counts";
}

TEST_F(PlayerSensorTest, LaterArrivalsAllJumpToTheSameSeat) {
    // Stands for a racer that has already finished, so both racers added here are late, whichever
    // touches the volume first.
    arrivals.SetValue(1);
    Racer& second = AddRacer({-2, 3, 20}, false);
    Racer& third = AddRacer({2, 3, 20}, false);
    Run(2.5f);
    EXPECT_NEAR(glm::length(second.root->transform()->position() - Seat()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(third.root->transform()->position() - Seat()), 0.0f, 1e-3f);
    EXPECT_EQ(levelLose.raised, 0) << "opponents arriving late decide nothing";
}

TEST_F(PlayerSensorTest, EnteringTheFinishAgainChangesNothing) {
    gamePlayStarted.SetValue(true);
    Racer& player = AddRacer({0, 3, 20}, true);
    Run(1.0f);
    ASSERT_EQ(levelWin.raised, 1);
    engine::Collider& volume = Live(finish->GetComponent<engine::BoxCollider>());
    // Called directly with the finish's own collider in place of a second fall. Without the check
    // for an earlier arrival, the counts below would go to 2.
    player.sensor->OnEnterVolume(volume);
    EXPECT_EQ(player.reachedEnd, 1);
    EXPECT_EQ(levelWin.raised, 1);
    EXPECT_EQ(arrivals.Value(), 1);
}

TEST_F(PlayerSensorTest, LevelLoadClearsTheArrivalAndHidesCrownAndEmoji) {
    Racer& player = AddRacer({0, 3, 20}, true);
    Run(1.0f);
    ASSERT_TRUE(Shown(player.sensor->Crown));
    // A first arrival shows only the crown, so the emoji is switched on by hand; otherwise its
    // check below would pass even if the load did not hide it.
    Live(player.sensor->Emoji).gameObject()->SetActive(true);
    player.sensor->OnLevelLoaded();
    EXPECT_FALSE(player.sensor->hasReachedEnd());
    EXPECT_FALSE(Shown(player.sensor->Crown));
    EXPECT_FALSE(Shown(player.sensor->Emoji));
}

// The two flags give the history of gamePlayStarted before the ball lands, not just its value at
// the contact.
struct TargetCase {
    const char* what;
    bool playStartedBefore;
    bool playStoppedBeforeTouch;
    bool hit;
};

class TargetContactTest : public PlayerSensorTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetContactTest, ATargetIsHitOnlyWhileGameplayRuns) {
    const TargetCase& c = GetParam();
    GameObject* holder = scene.CreateGameObject("Holder");
    // The manager sits on the parent, which outlives the target, so isHit can still be read after
    // the hit.
    auto* manager = holder->AddComponent<TargetManager>();
    GameObject* target = scene.CreateGameObject("Target", holder->transform());
    target->SetTag("Target");
    // Far from the finish volume, which begins at z 19, so the falling ball can touch only the
    // target.
    target->transform()->SetPosition({0, 0.5f, 5});
    target->AddComponent<engine::BoxCollider>();
    scene.CreateGameObject("TrapPoint", target->transform());
    gamePlayStarted.SetValue(c.playStartedBefore);
    // For the third case the variable goes true and then false, so it tests that play which has
    // ended counts like play that never began.
    if (c.playStoppedBeforeTouch) gamePlayStarted.SetValue(false);

    AddRacer({0, 2, 5}, true);
    Run(0.6f);
    EXPECT_EQ(manager->isHit, c.hit) << c.what;
    EXPECT_EQ(hits.size(), c.hit ? 1u : 0u) << c.what;
    EXPECT_EQ(scene.Find("Target") == nullptr, c.hit) << c.what << ": a hit target is gone";
}

INSTANTIATE_TEST_SUITE_P(Moments, TargetContactTest,
                         ::testing::Values(TargetCase{"during play", true, false, true},
                                           TargetCase{"before the first press", false, false, false},
                                           TargetCase{"after play stopped", true, true, false}));

}  // namespace
}  // namespace rules_test
