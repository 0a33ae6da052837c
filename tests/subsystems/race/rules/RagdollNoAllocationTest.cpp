// The racer body's per-frame work touches no heap: following the hip in flight, watching a landed body (its speed
// line written at info level), and after a win. A second launch reuses the spring record and the joint list.
// The updates are called directly so that only this component is measured (the physics step of a tumbling body may
// allocate for a new contact pair); the stand-up frame itself allocates the hand-over timer (the engine's Invoke).
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "subsystems/race/rules/RacerFixture.h"
#include "support/AllocationCounter.h"

namespace racer_test {
namespace {

class RagdollNoAllocationTest : public RacerFixture {};

TEST_F(RagdollNoAllocationTest, TheFrameWorkOfTheBodyAllocatesNothing) {
    ASSERT_TRUE(engine::Log::Enabled(engine::LogLevel::Info)) << "the speed lines are written, not filtered out";
    AddSlab("Ground");
    BuildRacer();
    Run(0.2f);
    manager->StartProject();
    Frame();

    long long before = counting::Allocations();
    for (int i = 0; i < 100; ++i) manager->Update();
    EXPECT_EQ(counting::Allocations() - before, 0) << "following in flight";
    EXPECT_TRUE(manager->startFollow);

    ASSERT_TRUE(RunUntil([&] { return manager->waitingForStop(); }, 3.0f));
    ASSERT_GT(glm::length(hipBody->velocity()), 0.01f) << "still moving: every update only watches";
    before = counting::Allocations();
    for (int i = 0; i < 100; ++i) manager->Update();
    EXPECT_EQ(counting::Allocations() - before, 0) << "watching, with its speed line";
    EXPECT_TRUE(manager->waitingForStop());

    // Stand up and hand over, then launch again: the record and the joint list keep their room.
    ASSERT_TRUE(RunUntil([&] { return !manager->waitingForStop(); }, 5.0f));
    Run(1.1f);
    before = counting::Allocations();
    manager->StartProject();
    EXPECT_EQ(counting::Allocations() - before, 0) << "a second launch";

    manager->OnWin();
    Frame();
    before = counting::Allocations();
    for (int i = 0; i < 100; ++i) manager->Update();
    EXPECT_EQ(counting::Allocations() - before, 0) << "after the win";
    // Once the victory's tweens are over, whole frames of the won racer cost nothing either.
    Run(1.5f);
    before = counting::Allocations();
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(counting::Allocations() - before, 0) << "whole frames after the win";
}

}  // namespace
}  // namespace racer_test
