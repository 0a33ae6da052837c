// The tuning panel's model over a tuning record: one row per key of the tuning file, each change kept inside the
// key's range and announced with the record as it was, and Save writing a file the loader reads back the same.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/dev/TuningPanelModel.h"
#include "game/tuning/TuningFile.h"
#include "game/tuning/TuningFileText.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets values through the panel's model and checks the tuning record behind it, the announcements
// it sends and the file it saves. The fixture's listener stores a copy of each announcement, and
// the tests look rows up by their path in the tuning file. Whole records are compared as their
// file text, which covers the keys the file holds. A test that counts announcements clears the
// list before the change it measures.
struct Announced {
    std::string path;
    Tuning before;
};

class TuningPanelModelTest : public ::testing::Test {
protected:
    // Declared before the model on purpose: members are built in this order, and the model is
    // handed this record and a listener that fills the list below.
    Tuning live;
    std::vector<Announced> announced;
    TuningPanelModel model{live, [this](const TuningRow& row, const Tuning& before) {
                               announced.push_back({row.path, before});
                           }};
    // For paths that must exist, since the row is dereferenced. A test of an unknown path asks
    // Find itself and expects null.
    const TuningRow& Row(std::string_view path) {
        const TuningRow* row = model.Find(path);
        EXPECT_NE(row, nullptr) << path;
        return *row;
    }
};

// Counts a group's own fields and those of its nested groups at any depth: two fields beside a
// subgroup of three give five.
int CountFields(const TuningGroup& group) {
    int n = static_cast<int>(group.fields.size());
    for (const TuningGroup& g : group.groups) n += CountFields(g);
    return n;
}

}  // namespace

TEST_F(TuningPanelModelTest, ThereIsARowForEveryKeyOfTheFileWithTheMomentItTakesEffect) {
    // The table is built over a record of its own, so the expected number comes from the file's
    // keys and not from the model under test.
    Tuning other;
    EXPECT_EQ(static_cast<int>(model.rows().size()), CountFields(TuningTable(other)));
    EXPECT_EQ(Row("aiming/aimingSpeed_per_screen").moment, TuningMoment::Now);
    EXPECT_EQ(Row("aiming/multiplayer").moment, TuningMoment::NextLeap);
    EXPECT_EQ(Row("ragdoll/hips/spring_Nm_per_rad").group, "ragdoll/hips");
    EXPECT_EQ(Row("ragdoll/hips/spring_Nm_per_rad").moment, TuningMoment::NextLevel);
    EXPECT_EQ(Row("environment/dieSize_m").moment, TuningMoment::NextStart);
    EXPECT_EQ(model.Find("aiming/nothing"), nullptr);
}

TEST_F(TuningPanelModelTest, AChangeIsKeptInItsRangeAndAnnouncedWithTheRecordBefore) {
    struct Case {
        const char* path;
        double value;
        double kept;
    };
    // The float overload gives the smallest float above 0, the lowest value an open range can
    // keep. It is widened to double without loss for the comparison.
    const double justAboveZero = std::nextafter(0.0f, 1.0f);
    const Case cases[] = {
        {"aiming/aimingSpeed_per_screen", 12.5, 12.5},
        {"aiming/aimingSpeed_per_screen", 5000, 1000},            // above the range: its top
        {"aiming/aimingSpeed_per_screen", 0, justAboveZero},      // the range is open at 0
        {"aiming/probeSamples", 12.6, 13},                        // a count: the nearest whole number
        {"aiming/probeSamples", 1, 2},
        {"effects/injuryOpacity", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // The cases share one record and run in order: 5000 is set when the speed is 12.5, so the
    // announced record must hold 12.5 while the live one holds 1000. Each case has to change the
    // value it finds, because setting an equal one announces nothing and the size check would
    // fail.
    for (const Case& c : cases) {
        const TuningRow& row = Row(c.path);
        const Tuning previous = live;
        announced.clear();
        ASSERT_TRUE(model.SetNumber(row, c.value)) << c.path;
        // The field holds a pointer to one of several types, and visit compiles the lambda for
        // each of them. The vector branch is there because a vector has no cast to double; the
        // number rows above do not reach it.
        const double now = std::visit([](auto* v) -> double {
            if constexpr (std::is_same_v<decltype(v), engine::Vector3*>) return 0;
            else return static_cast<double>(*v);
        }, row.field.value);
        EXPECT_NEAR(now, c.kept, 1e-9) << c.path << " set to " << c.value;
        ASSERT_EQ(announced.size(), 1u) << c.path;
        EXPECT_EQ(announced[0].path, c.path);
        EXPECT_EQ(TuningFileText(announced[0].before), TuningFileText(previous)) << "the record before the change";
    }
    // The same value again changes nothing and says nothing.
    announced.clear();
    // The NaN case above left this row at 0. The call still returns true: the result says that the
    // row takes numbers, not that something changed.
    EXPECT_TRUE(model.SetNumber(Row("effects/injuryOpacity"), 0));
    EXPECT_TRUE(announced.empty());
}

TEST_F(TuningPanelModelTest, VectorsAreKeptComponentByComponentAndRowsOfAnotherKindRefuse) {
    const TuningRow& offset = Row("camera/followOffset_m");
    ASSERT_TRUE(model.SetVector(offset, {1, 5000, -2}));
    // Only y lay outside the range and is cut to its top of 1000; x and z stay as given.
    EXPECT_EQ(live.camera.followOffset, engine::Vector3(1, 1000, -2));
    EXPECT_FALSE(model.SetNumber(offset, 3));
    EXPECT_FALSE(model.SetVector(Row("aiming/maxZ"), {1, 2, 3}));
    // The one announcement is the accepted vector's; the two refused calls add none.
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(TuningPanelModelTest, SaveWritesAFileTheLoaderReadsBackTheSameAndSaysWhyItCannot) {
    // A number, a number in a nested group and a vector are changed first, so that the file read
    // back cannot match merely by holding the defaults.
    model.SetNumber(Row("aiming/multiplayer"), 1.25);
    model.SetNumber(Row("rules/landing/turnMoveTime_s"), 0.35);
    model.SetVector(Row("camera/endOffset_m"), {0.1f, -2, 7});
    const test_support::TempFolder folder("tuning-save");
    std::string error;
    ASSERT_TRUE(model.Save(folder / "tuning.json", error)) << error;
    const TuningLoadResult read = LoadTuningFile(folder / "tuning.json");
    EXPECT_TRUE(read.ok()) << read.errors.front();
    EXPECT_EQ(TuningFileText(read.tuning), TuningFileText(live));

    // Save does not create the absent folder but fails, and the error has to contain that folder's
    // name.
    EXPECT_FALSE(model.Save(folder / "missing" / "tuning.json", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}
