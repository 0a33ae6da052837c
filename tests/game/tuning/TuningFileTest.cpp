// The tuning file: the shipped one holds every value equal to the built-in tuning, a broken one is reported line by
// line as level files are (and each value in error keeps its built-in value), and validate checks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "game/LevelCatalog.h"
#include "game/ValidateCommand.h"
#include "game/tuning/TuningFields.h"
#include "game/tuning/TuningFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Visit = std::function<void(const std::string& path, const TuningField& a, const TuningField& b)>;

// Walks two tables of the same shape side by side, naming each field by its JSON pointer.
void ForEachFieldPair(const TuningGroup& a, const TuningGroup& b, const std::string& path, const Visit& visit) {
    // The index runs over the sizes of a and is used on b unchecked, so both tables must come from
    // the same builder.
    for (size_t i = 0; i < a.fields.size(); ++i)
        visit(path + "/" + std::string(a.fields[i].key), a.fields[i], b.fields[i]);
    // Nested groups extend the path, so a field tapTime_s in the group rules is visited as
    // /rules/tapTime_s, the same form the error lines and json_pointer use.
    for (size_t i = 0; i < a.groups.size(); ++i)
        ForEachFieldPair(a.groups[i], b.groups[i], path + "/" + std::string(a.groups[i].key), visit);
}

// Each value is a variant of pointers. The lambda takes the pointer type held by a and asks b for
// the same one, so fields of different types throw instead of comparing unequal. The pointed-to
// values are compared exactly, with no tolerance for floats.
bool SameValue(const TuningField& a, const TuningField& b) {
    return std::visit([&](auto* value) { return *value == *std::get<decltype(value)>(b.value); }, a.value);
}

// The fields whose values differ between two records.
std::vector<std::string> Differences(Tuning a, Tuning b) {
    // Both records are parameters taken by value, so the tables are built over copies that live
    // until the walk is over, and a caller may pass a temporary such as Tuning{}.
    std::vector<std::string> paths;
    ForEachFieldPair(TuningTable(a), TuningTable(b), "", [&](const std::string& path, const auto& x, const auto& y) {
        if (!SameValue(x, y)) paths.push_back(path);
    });
    // An empty result means the records are equal; otherwise a failed comparison prints the paths
    // that differ.
    return paths;
}

fs::path ShippedFile() { return AssetsFolder() / "tuning.json"; }

}  // namespace

TEST(TuningFile, TheShippedFileNamesEveryValueAndEqualsTheBuiltInTuning) {
    const TuningLoadResult shipped = LoadTuningFile(ShippedFile());
    ASSERT_TRUE(shipped.ok()) << shipped.errors.front();
    // The file is parsed a second time as plain JSON because a key left out is no error and keeps
    // its built-in value: comparing the loaded values alone would not notice that it is missing.
    std::ifstream in(ShippedFile());
    const nlohmann::json file = nlohmann::json::parse(in);
    Tuning builtIn, loaded = shipped.tuning;
    int fields = 0;
    ForEachFieldPair(TuningTable(builtIn), TuningTable(loaded), "", [&](const std::string& path, const auto& b,
                                                                        const auto& l) {
        ++fields;
        EXPECT_TRUE(file.contains(nlohmann::json::json_pointer(path))) << path << " is not in the file";
        EXPECT_TRUE(SameValue(b, l)) << path << " differs from the built-in value";
    });
    // Without this, an empty table would pass, since the checks inside the walk would never run.
    EXPECT_GT(fields, 0);  // (a key the record lacks is an error of the load above)
}

// The text is a fragment of an object, not a whole document. PrintTo makes a failure show the
// case's name instead of the struct's raw content.
struct BrokenCase {
    const char* what;
    const char* text;
    const char* error;  // the one error line, after "t.json: " (a prefix is enough)
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }
};

class BrokenTuningFile : public ::testing::TestWithParam<BrokenCase> {};

// Every case also sets a good value, which is read whatever the error.
TEST_P(BrokenTuningFile, IsOneErrorLineAndLeavesTheValueInErrorAtItsBuiltInValue) {
    // The fragment is put after the good section, giving for example {"aiming": {"maxZ": 6.5},
    // "environment": 5}. A case must therefore not hold an "aiming" key of its own, which would be
    // given twice.
    const std::string text = std::string(R"({"aiming": {"maxZ": 6.5}, )") + GetParam().text + "}";
    const TuningLoadResult result = ParseTuningFile(text, "t.json");
    // When this fails with a list that is not empty, there are at least two errors, so reading
    // errors[1] for the message stays in range.
    ASSERT_EQ(result.errors.size(), 1u) << (result.errors.empty() ? "no error" : result.errors[1]);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(result.errors[0].rfind(std::string("t.json: ") + GetParam().error, 0), 0u) << result.errors[0];
    Tuning expected;
    expected.aiming.maxZ = 6.5f;
    // One comparison checks two things: maxZ was read as 6.5 despite the error, and every other
    // field still has its built-in value.
    EXPECT_EQ(Differences(result.tuning, expected), std::vector<std::string>{});
}

// The unit is part of the key, so tapTime is unknown while tapTime_s is read. A round bracket
// excludes its bound: 0 fails (0, 100] but would pass [0, 60]. An error in one vector component
// adds its index, so the -1 in [1, -1, 1] is reported at /1. The key given twice has the same
// value both times, so the repetition itself is the error.
INSTANTIATE_TEST_SUITE_P(
    TuningFile, BrokenTuningFile,
    ::testing::Values(
        BrokenCase{"unknownSection", R"("camra": {})", "/camra: unknown key"},
        BrokenCase{"unknownKey", R"("ragdoll": {"hips": {"springs_Nm_per_rad": 1}})",
                   "/ragdoll/hips/springs_Nm_per_rad: unknown key"},
        BrokenCase{"keyWithoutItsUnit", R"("rules": {"tapTime": 2})", "/rules/tapTime: unknown key"},
        BrokenCase{"sectionNotAnObject", R"("environment": 5)", "/environment: expected an object"},
        BrokenCase{"textForANumber", R"("rules": {"tapTime_s": "2"})", "/rules/tapTime_s: expected a number"},
        BrokenCase{"fractionForACount", R"("environment": {"maxTowers": 10.5})",
                   "/environment/maxTowers: expected an integer"},
        BrokenCase{"shortVector", R"("camera": {"followOffset_m": [0, 8]})",
                   "/camera/followOffset_m: expected an array of 3 numbers"},
        BrokenCase{"aboveItsRange", R"("effects": {"injuryBorder": {"maxOpacity": 1.5}})",
                   "/effects/injuryBorder/maxOpacity: 1.5 is out of range [0, 1]"},
        BrokenCase{"zeroWhereItMustBeAboveZero", R"("ragdoll": {"mass_kg": 0})",
                   "/ragdoll/mass_kg: 0 is out of range (0, 100]"},
        BrokenCase{"negativeTime", R"("rules": {"landing": {"teleportDelay_s": -1}})",
                   "/rules/landing/teleportDelay_s: -1 is out of range [0, 60]"},
        BrokenCase{"vectorComponentOutOfRange", R"("effects": {"racer": {"jump": {"shapeScale_m": [1, -1, 1]}}})",
                   "/effects/racer/jump/shapeScale_m/1: -1 is out of range [0, 100]"},
        BrokenCase{"keyGivenTwice", R"("effects": {"injuryOpacity": 0.8, "injuryOpacity": 0.8})",
                   "/effects/injuryOpacity: key given twice in one object"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

// The aiming object is closed but the outer one is not. Unlike the cases above, the good value
// before the break is not taken, because text that does not parse as a whole gives no values.
TEST(TuningFile, TextThatIsNotJsonKeepsTheWholeBuiltInTuning) {
    const TuningLoadResult result = ParseTuningFile(R"({"aiming": {"maxZ": 6.5})", "t.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].rfind("t.json: /: not valid JSON", 0), 0u) << result.errors[0];
    EXPECT_EQ(Differences(result.tuning, Tuning{}), std::vector<std::string>{});
}

class TuningFileOnDisk : public ::testing::Test {
protected:
    const test_support::TempFolder dir{"tuning"};
    // The variable belongs to the whole process, so it is removed after each test, failed ones
    // included; otherwise later tests would look for the shipped file in a temporary folder.
    void TearDown() override { ::unsetenv("TILELEAP_ASSETS_DIR"); }
    std::ostringstream out, err;
};

TEST_F(TuningFileOnDisk, ValidateChecksTheTuningFileAndFailsOnAnyError) {
    const std::string shipped = ShippedFile().string();
    EXPECT_EQ(RunValidateCommand({shipped}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), shipped + ": ok\n");

    // The broken file gets a folder of its own because it and the missing one are both named
    // tuning.json.
    fs::create_directories(dir / "broken");
    const std::string broken = (dir / "broken" / "tuning.json").string();
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // closed before the file is validated.
    std::ofstream(broken) << R"({"aiming": {"probeSamples": 1}})";
    const std::string missing = (dir / "tuning.json").string();
    // Only out is emptied between the runs. The exact match on err below therefore also requires
    // that the first run wrote nothing there.
    out.str("");
    // A bad file does not stop the run: the good one still gets its ok line, and both failures are
    // reported in the order given.
    EXPECT_EQ(RunValidateCommand({shipped, broken, missing}, out, err), 1);
    EXPECT_EQ(out.str(), shipped + ": ok\n");
    EXPECT_EQ(err.str(), broken + ": /aiming/probeSamples: 1 is out of range [2, 1000]\n" + missing +
                             ": /: cannot read the file: No such file or directory\n");
}

TEST_F(TuningFileOnDisk, TheGamePlaysWithTheBuiltInTuningWithoutTheFileAndSaysSoOnce) {
    ::setenv("TILELEAP_ASSETS_DIR", dir.path().c_str(), 1);
    // The capture must exist before the first call of GameTuning, or the warning would be missed.
    engine::LogCapture log;
    EXPECT_EQ(Differences(GameTuning(), Tuning{}), std::vector<std::string>{});
    // The result is dropped on purpose: the call is here to show that the warning is not repeated,
    // so the log still holds one line.
    GameTuning();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("no tuning file; playing with the built-in tuning"), std::string::npos);
}

TEST_F(TuningFileOnDisk, TheGameReadsTheGoodValuesOfABrokenFileAndLogsEachError) {
    // The good and the bad value share one section, so an error must not make the reader drop the
    // rest of that section.
    std::ofstream(dir / "tuning.json") << R"({"rules": {"tapTime_s": 4, "enemyTimeInTrap_s": "long"}})";
    ::setenv("TILELEAP_ASSETS_DIR", dir.path().c_str(), 1);
    engine::LogCapture log;
    const Tuning& tuning = GameTuning();
    EXPECT_EQ(tuning.rules.tapTime, 4.0f);
    EXPECT_EQ(tuning.rules.enemyTimeInTrap, Tuning{}.rules.enemyTimeInTrap);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/rules/enemyTimeInTrap_s: expected a number"));
    // Contains would also pass with further errors in the log; the count shows that the good value
    // raised none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
