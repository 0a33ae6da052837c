// The touch list: every current touch, in the platform's order.
#include "subsystems/aiming/InputHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"

namespace {

// Ids 4 and 7 differ from the list's indexes 0 and 1, so a mix-up of the two would show.
TEST(InputHelperTest, TheListHoldsTheCurrentTouchesInOrder) {
    engine::Engine engine;
    engine::ScriptedInput input;
    input.Install();
    EXPECT_TRUE(InputHelper::GetTouches().empty());
    input.TouchDown(4, {10, 20});
    input.TouchDown(7, {30, 40});
    // Just one tick, so both touches are still in their first frame and their phase is Began.
    engine.Tick(1 / 60.f);
    const auto touches = InputHelper::GetTouches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 4);
    EXPECT_EQ(touches[1].position, engine::Vector2(30, 40));
    EXPECT_EQ(touches[1].phase, engine::TouchPhase::Began);
}

}  // namespace
