// The asset set owns the game's shared assets and finds them by name and kind.
#include <gtest/gtest.h>

#include "common/channels/AssetSet.h"
#include "common/channels/EventChannel.h"
#include "common/channels/SharedConstant.h"
#include "common/channels/SharedList.h"
#include "common/channels/SharedVariable.h"

using namespace engine;
using namespace Korvane;

// Creates variables, constants, channels and lists in one set and looks them up again. Create
// passes its extra arguments on as the starting value, and Find must return the very pointer that
// Create gave. A lookup needs both the exact name and the exact kind, and the first asset created
// under a name keeps it.
TEST(AssetSetTest, CreatedAssetsAreNamedFoundByNameAndStartWithTheGivenValue) {
    AssetSet assets;
    IntVariable* position = assets.Create<IntVariable>("playerPosition", 4);
    FloatConstant* delay = assets.Create<FloatConstant>("enemyDelayAfterStop", 1.5f);
    VoidChannel* loaded = assets.Create<VoidChannel>("onLevelLoaded");
    IntList* skip = assets.Create<IntList>("skippableLevelsIndex", std::vector<int>{2, 5});

    EXPECT_EQ(position->name, "playerPosition");
    EXPECT_EQ(position->Value(), 4);
    EXPECT_EQ(assets.Find<IntVariable>("playerPosition"), position);
    EXPECT_EQ(assets.Find<FloatConstant>("enemyDelayAfterStop"), delay);
    EXPECT_EQ(delay->Value(), 1.5f);
    EXPECT_EQ(assets.Find<VoidChannel>("onLevelLoaded"), loaded);
    EXPECT_EQ(assets.Find<IntList>("skippableLevelsIndex"), skip);
    EXPECT_EQ(skip->Items(), (std::vector<int>{2, 5}));
    EXPECT_EQ(assets.Count(), 4);
}

TEST(AssetSetTest, FindGivesNullForAnUnknownNameOrAnotherKind) {
    AssetSet assets;
    assets.Create<BoolVariable>("isGamePlayStarted");
    // The trailing space makes this a different name; lookups do not trim.
    EXPECT_EQ(assets.Find<BoolVariable>("isGamePlayStarted "), nullptr);
    EXPECT_EQ(assets.Find<BoolVariable>("missing"), nullptr);
    EXPECT_EQ(assets.Find<IntVariable>("isGamePlayStarted"), nullptr);
    // Same value type, but a constant is not a variable, so the kind must differ as well as the
    // type it holds.
    EXPECT_EQ(assets.Find<BoolConstant>("isGamePlayStarted"), nullptr);
}

TEST(AssetSetTest, ADuplicateNameStillMakesAUsableAssetButLookupsKeepTheFirst) {
    AssetSet assets;
    IntVariable* first = assets.Create<IntVariable>("currentLevel", 1);
    IntVariable* second = assets.Create<IntVariable>("currentLevel", 2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Value(), 2);
    EXPECT_EQ(assets.Find<IntVariable>("currentLevel"), first);
    // The second asset counts and stays usable through its pointer, although a lookup by name
    // cannot reach it.
    EXPECT_EQ(assets.Count(), 2);
}
