// The synthetic touch builder: properties by accessor and by member name, and a copy of the record.
#include "subsystems/aiming/TouchCreator.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;

// Setters and SetField() write to the same record: the tap count set by name is read back through
// its accessor. Vector members take two numbers by name, plain ones a single number.
TEST(TouchCreatorTest, ABuiltTouchCarriesWhatWasSetByPropertyAndByName) {
    TouchCreator creator;
    EXPECT_EQ(creator.Create().fingerId, 0) << "starts as the all-zero record";
    creator.SetFingerId(3);
    creator.SetPhase(engine::TouchPhase::Moved);
    EXPECT_TRUE(creator.SetField("position", 12, 34));
    EXPECT_TRUE(creator.SetField("deltaPosition", 1, -2));
    EXPECT_TRUE(creator.SetField("tapCount", 2));
    const engine::Touch touch = creator.Create();
    EXPECT_EQ(touch.fingerId, 3);
    EXPECT_EQ(touch.phase, engine::TouchPhase::Moved);
    EXPECT_EQ(touch.position, Vector2(12, 34));
    EXPECT_EQ(touch.deltaPosition, Vector2(1, -2));
    EXPECT_EQ(creator.tapCount(), 2);
    // Changes the creator after Create() has been called; the touch already handed out must keep
    // (12, 34).
    creator.SetPosition({0, 0});
    EXPECT_EQ(touch.position, Vector2(12, 34)) << "the record handed out is a copy";
}

// SetField() answers false for a name it does not know and for a phase number outside the enum at
// either end. A refused value is not stored, so the phase is still the starting one.
TEST(TouchCreatorTest, UnknownNamesAndPhasesOutOfRangeAreRefused) {
    TouchCreator creator;
    EXPECT_FALSE(creator.SetField("pressure", 1));
    EXPECT_FALSE(creator.SetField("phase", 9));
    EXPECT_FALSE(creator.SetField("phase", -1));
    EXPECT_EQ(creator.phase(), engine::TouchPhase::Began);
    EXPECT_EQ(TouchCreator::fields().size(), 7u);
}

}  // namespace
