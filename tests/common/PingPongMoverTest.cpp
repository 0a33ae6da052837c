// The bobbing mover: height over time, reversal, the shared clock, and holding its own x and z.
#include <gtest/gtest.h>

#include "common/PingPongMover.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Drives movers in 0.25 s frames and compares their height with the start height plus 0.5 times
// the eased phase, which goes from 0 to 1 and back over two seconds. Make builds a configured
// mover through a prefab, RunSeconds advances the engine, and the tests then read the transform.
// The 0.5 is the mover's default magnitude, which no test sets, so a new default would change the
// expected heights.
class PingPongMoverTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();

    PingPongMover* Make(Vector3 at, bool reverse = false) {
        Prefab prefab{"mover", [&](GameObject& root) {
                          root.transform()->SetPosition(at);
                          auto* mover = root.AddComponent<PingPongMover>();
                          mover->isReverse = reverse;
                          mover->easeCurve = [](float p) { return p; };
                      }};
        return scene.Instantiate(prefab)->GetComponent<PingPongMover>();
    }
    void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient slightly below a whole
        // number loses no frame: 0.5 s gives 2.5, cut to 2 ticks.
        for (int i = 0; i < static_cast<int>(seconds / 0.25f + 0.5f); ++i) engine.Tick(0.25f);
    }
};

}  // namespace

TEST(PingPongTest, ThePhaseRisesThenFallsEveryTwoUnits) {
    struct Case {
        float t, phase;
    };
    // 2.75 lies 0.75 into the second cycle; -0.5 mirrors to 0.5 instead of giving a negative
    // phase.
    const Case cases[] = {{0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {2.75f, 0.75f}, {-0.5f, 0.5f}};
    for (const Case& c : cases) EXPECT_NEAR(PingPongMover::PingPong(c.t), c.phase, 1e-5f) << c.t;
}

TEST_F(PingPongMoverTest, RisesByTheMagnitudeInOneSecondAndIsBackAfterTwo) {
    PingPongMover* mover = Make({1, 2, 3});
    struct Step {
        float seconds;  // more game time
        float height;
    };
    const Step steps[] = {{0.5f, 2.25f}, {0.5f, 2.5f}, {0.5f, 2.25f}, {0.5f, 2.0f}};
    for (const Step& s : steps) {
        RunSeconds(s.seconds);
        EXPECT_NEAR(mover->transform()->position().y, s.height, 1e-4f) << Time::time();
    }
}

TEST_F(PingPongMoverTest, AReversedMoverGoesDownWhileTheOthersGoUp) {
    PingPongMover* up = Make({0, 0, 0});
    PingPongMover* down = Make({5, 0, 0}, true);
    RunSeconds(0.5f);
    EXPECT_NEAR(up->transform()->position().y, 0.25f, 1e-4f);
    EXPECT_NEAR(down->transform()->position().y, -0.25f, 1e-4f);
}

// The check comes at 0.75 s on the shared clock: 10 + 0.5 * 0.75 = 10.375. A clock started at
// creation would give 10.125.
TEST_F(PingPongMoverTest, AMoverCreatedLaterJoinsTheSharedPhase) {
    RunSeconds(0.5f);
    PingPongMover* late = Make({0, 10, 0});
    engine.Tick(0.25f);
    EXPECT_NEAR(late->transform()->position().y, 10.375f, 1e-4f);  // phase 0.75, not 0.25
}

TEST_F(PingPongMoverTest, MovedByAnotherComponentItSnapsBackToItsOwnPath) {
    PingPongMover* mover = Make({1, 2, 3});
    engine.Tick(0.25f);
    // Displaces all three axes; the next frame must bring back x and z, and put y at phase 0.5,
    // with nothing left of the 9s.
    mover->transform()->SetPosition({9, 9, 9});
    engine.Tick(0.25f);
    const Vector3 p = mover->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 2.25f, 1e-4f);
    EXPECT_NEAR(p.z, 3, 1e-5f);
}

TEST_F(PingPongMoverTest, TheEaseCurveShapesTheHeightAndAnEmptyOneIsLinear) {
    PingPongMover* eased = Make({0, 0, 0});
    eased->easeCurve = [](float p) { return p * p; };
    PingPongMover* linear = Make({0, 0, 0});
    linear->easeCurve = nullptr;
    RunSeconds(0.5f);
    // Phase 0.5 squared is 0.25, and half of that is 0.125.
    EXPECT_NEAR(eased->transform()->position().y, 0.125f, 1e-4f);
    EXPECT_NEAR(linear->transform()->position().y, 0.25f, 1e-4f);
}

TEST_F(PingPongMoverTest, RandomReverseDrawsTheDirectionWhenCreated) {
    int reversed = 0;
    // A fixed seed makes the 40 draws repeatable, so the test cannot fail by chance from run to
    // run.
    Random::InitState(9);
    for (int i = 0; i < 40; ++i) {
        Prefab prefab{"mover", [](GameObject& root) { root.AddComponent<PingPongMover>()->randomReverse = true; }};
        reversed += scene.Instantiate(prefab)->GetComponent<PingPongMover>()->isReverse ? 1 : 0;
    }
    EXPECT_GT(reversed, 0);
    EXPECT_LT(reversed, 40);
}
