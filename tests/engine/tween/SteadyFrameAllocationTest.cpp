// A steady frame allocates nothing, however busy the engine's own services are: timers set and cancelled by name
// every frame, routines waiting out frames and seconds or started afresh every frame, tweens started as others end, objects destroyed at the end
// of the frame or after a delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Replaces operator new for this program to count allocations, except under AddressSanitizer, which keeps its
// own books on new and delete and reports the replacement as a mismatch.
#if defined(__SANITIZE_ADDRESS__)
#define TILELEAP_CORE_COUNTS_ALLOCATIONS 0
#else
#define TILELEAP_CORE_COUNTS_ALLOCATIONS 1
#include "support/AllocationCounter.h"
#endif
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

constexpr float kFrame = 1 / 60.f;

// Timer names longer than a string keeps inline, as game code writes them.
class Countdown : public Component {
public:
    int fired = 0;
    void Start() override { Invoke("RestartTheRaceCountdownAfterATrap", 0.05f, &Countdown::Fire); }
    void Update() override {
        Invoke("InvokePlayerStoppedAfterFreeTrap", 1.0f, &Countdown::Fire);
        if (IsInvoking("InvokePlayerStoppedAfterFreeTrap")) CancelInvoke("InvokePlayerStoppedAfterFreeTrap");
    }
    void Fire() {
        ++fired;
        Invoke("RestartTheRaceCountdownAfterATrap", 0.05f, &Countdown::Fire);
    }
};

class Blinker : public Component {
public:
    int blinks = 0;
    void Start() override { StartCoroutine(Blink()); }
    Routine Blink() {
        for (;;) {
            ++blinks;
            co_await WaitForNextFrame{};
            co_await WaitForSeconds{0.1f};
        }
    }
};

// A fresh one-frame routine every frame, as a component that redraws something through a routine does.
class Redrawer : public Component {
public:
    int draws = 0;
    void Update() override { StartCoroutine(Redraw()); }
    Routine Redraw() {
        ++draws;
        co_await WaitForNextFrame{};
    }
};

// A new tween whenever the last one has ended.
class Bouncer : public Component {
public:
    float height = 1;
    void Update() override {
        if (Tween::IsTweening(transform())) return;
        height = -height;
        Tween::Move(transform(), Vector3(0, height, 0), 0.1f);
    }
};

// Ends objects made beforehand: two at the end of each frame, one after a delay.
class Reaper : public Component {
public:
    std::vector<GameObject*> doomed;
    void Update() override {
        for (int i = 0; i < 3 && !doomed.empty(); ++i) {
            GameObject* next = doomed.back();
            doomed.pop_back();
            if (i < 2)
                Destroy(next);
            else
                Destroy(next, 0.2f);
        }
    }
};

}  // namespace

TEST(SteadyFrameAllocation, EngineServicesAllocateNothingInAnyFrameOnceWarm) {
#if !TILELEAP_CORE_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#else
    constexpr int kWarmFrames = 60, kMeasuredFrames = 240;
    Engine engine;
    Scene& scene = engine.activeScene();
    auto* countdown = scene.CreateGameObject("Countdown")->AddComponent<Countdown>();
    auto* blinker = scene.CreateGameObject("Blinker")->AddComponent<Blinker>();
    auto* redrawer = scene.CreateGameObject("Redrawer")->AddComponent<Redrawer>();
    scene.CreateGameObject("Bouncer")->AddComponent<Bouncer>();
    auto* reaper = scene.CreateGameObject("Reaper")->AddComponent<Reaper>();
    for (int i = 0; i < 3 * (kWarmFrames + kMeasuredFrames + 20); ++i)
        reaper->doomed.push_back(scene.CreateGameObject("Effect"));

    for (int i = 0; i < kWarmFrames; ++i) engine.Tick(kFrame);
    long long worst = 0;
    int worstFrame = -1;
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
        const long long before = counting::Allocations();
        engine.Tick(kFrame);
        const long long made = counting::Allocations() - before;
        if (made > worst) worst = made, worstFrame = frame;
    }
    EXPECT_EQ(worst, 0) << "frame " << worstFrame << " allocated";
    EXPECT_GT(countdown->fired, 50);  // the services really ran
    EXPECT_GT(blinker->blinks, 20);
    EXPECT_EQ(redrawer->draws, kWarmFrames + kMeasuredFrames);
#endif
}

}  // namespace engine
