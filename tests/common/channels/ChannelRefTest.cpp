// A channel field raises the channel it names and does nothing when it names none.
#include <gtest/gtest.h>

#include "common/channels/ChannelRef.h"

using namespace Korvane;

TEST(ChannelRefTest, AnEmptyChannelRefRaisesNothing) {
    ChannelRef none;
    EXPECT_FALSE(none);
    none.Raise();
    ChannelRef nulled = static_cast<VoidChannel*>(nullptr);
    nulled.Raise();
    EXPECT_EQ(nulled.Channel(), nullptr);
}

TEST(ChannelRefTest, AChannelRefRaisesTheChannelItNames) {
    VoidChannel reload;
    int raised = 0;
    reload.AddListener([&] { ++raised; });
    ChannelRef field = &reload;
    ASSERT_TRUE(field);
    field.Raise();
    field.Raise();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(field.Channel(), &reload);
}
