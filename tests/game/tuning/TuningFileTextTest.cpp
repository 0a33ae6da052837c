// The tuning file as the game writes it: the built-in tuning comes out as the shipped file, byte for byte, and any
// record reads back as itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/LevelCatalog.h"
#include "game/tuning/TuningFile.h"
#include "game/tuning/TuningFileText.h"

TEST(TuningFileText, TheBuiltInTuningIsWrittenAsTheShippedFile) {
    std::ifstream in(AssetsFolder() / "tuning.json");
    std::stringstream shipped;
    shipped << in.rdbuf();
    EXPECT_EQ(TuningFileText(Tuning{}), shipped.str());
}

TEST(TuningFileText, AChangedRecordReadsBackAsItself) {
    Tuning tuned;
    tuned.aiming.multiplayer = 1.1f;      // no short binary form
    tuned.aiming.probeSamples = 64;
    tuned.camera.followOffset = {0.3f, 9, -7.25f};
    tuned.ragdoll.hips.damper = 1e-3f;
    const TuningLoadResult read = ParseTuningFile(TuningFileText(tuned), "t.json");
    ASSERT_TRUE(read.ok()) << read.errors.front();
    EXPECT_EQ(TuningFileText(read.tuning), TuningFileText(tuned));
    EXPECT_EQ(read.tuning.aiming.multiplayer, 1.1f);
    EXPECT_EQ(read.tuning.camera.followOffset, tuned.camera.followOffset);
    EXPECT_EQ(read.tuning.ragdoll.hips.damper, 1e-3f);
}
