// Layer names and the masks queries take.
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"

using engine::LayerMask;

namespace {

// Checks how layer names turn into numbers and bit masks, and that numbers outside 0 to 31 are
// turned away. The names are shared by the whole process, so they are reset before and after each
// test.
class LayerMaskTest : public ::testing::Test {
protected:
    void SetUp() override { LayerMask::ResetNames(); }
    void TearDown() override { LayerMask::ResetNames(); }
};

TEST_F(LayerMaskTest, DefaultIsLayerZeroAndUnknownNamesAreMinusOne) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST_F(LayerMaskTest, NamedLayersMakeMasksAndUnknownNamesAddNothing) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Ground"));
    ASSERT_TRUE(LayerMask::SetLayerName(31, "Racer"));
    const LayerMask mask = LayerMask::GetMask({"Ground", "Racer", "Nowhere"});
    // Each layer is one bit, so the unknown name leaves no trace. The ones are unsigned because
    // bit 31 would not fit a signed int.
    EXPECT_EQ(mask.value, (1u << 8) | (1u << 31));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(0));
}

TEST_F(LayerMaskTest, OutOfRangeLayersAreRefusedAndNeverContained) {
    struct Case {
        int layer;
        const char* name;
    };
    for (const Case& c : {Case{-1, "Below"}, Case{32, "Above"}, Case{3, ""}}) {
        SCOPED_TRACE(c.layer);
        EXPECT_FALSE(LayerMask::SetLayerName(c.layer, c.name));
        // Layer 3 is a real layer and a full mask does contain it, so -5 stands in for it here.
        EXPECT_FALSE(LayerMask{LayerMask::kEverything}.Contains(c.layer == 3 ? -5 : c.layer));
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::Of(40).value, 0u);
}

}  // namespace
