// The simulator: choosing levels, playing them on the autopilot in the real game scene, and reporting the results.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/settings/Settings.h"
#include "game/GameScene.h"
#include "game/LevelCatalog.h"
#include "game/Simulate.h"
#include "game/SimulateAutopilot.h"
#include "game/SimulateTestSupport.h"
#include "game/assembly/RacerChannels.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A short budget keeps each level's run small; long enough for several jumps.
constexpr int kFrames = 600;

// Binary mode keeps the bytes as stored, so a comparison with the text that was written is exact.
// A file that cannot be opened gives an empty string instead of an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// std::getline drops the newline and a final newline adds no extra entry: "a\nb\n" gives two
// lines, and an empty text gives none. The tests' line counts rely on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct SimulationRun {
    // The tests expect 0 when the races ended, 1 when a race timed out or a level did not load,
    // and 2 for a usage error.
    int status = 0;
    std::string out;
    std::string err;
};

// Plays a whole simulation in this process with string streams in place of standard output and
// standard error. QuietLog raises the log threshold for the length of the call and puts it back on
// return, so a test that calls the simulator without this helper needs its own.
SimulationRun Simulate(const SimulateOptions& options) {
    QuietLog quiet;
    std::ostringstream out, err;
    SimulationRun run;
    run.status = RunSimulation(options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The defaults are one seed, the text report and kFrames of play, so a test spells out just what
// it varies. The frame budget counts at 60 frames a second: 600 is ten seconds, 30 is half a
// second.
SimulateOptions Options(std::string levels, uint32_t seed = 5, int frames = kFrames, bool json = false, int seeds = 1) {
    SimulateOptions options;
    options.levels = std::move(levels);
    options.seed = seed;
    options.framesPerLevel = frames;
    options.json = json;
    options.seeds = seeds;
    return options;
}

// A run fails exactly when one of its races did not end.
int StatusFor(const std::string& out) { return out.find("timeout after") == std::string::npos ? 0 : 1; }

// Searching backwards from position 0 can match only at index 0, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

}  // namespace

// --- Choosing levels ---

struct SelectionCase {
    const char* text;
    // How many levels the catalogue is taken to have. Numbers are checked against it, so the same
    // text can be valid in one case and refused in another.
    int levelCount;
    std::vector<int> numbers;  // expected when `error` is empty
    const char* error;         // a part of the expected message
};

class LevelSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

// A refused selection must carry no numbers at all, so a caller cannot play the valid part of a
// bad list by mistake. The message has to begin with the option's name, and the case's text may
// stand anywhere after that.
TEST_P(LevelSelectionTest, ASelectionNamesItsLevelsOrSaysWhatIsWrong) {
    const SelectionCase& c = GetParam();
    const LevelSelection selection = ParseLevelSelection(c.text, c.levelCount);
    if (*c.error == '\0') {
        EXPECT_TRUE(selection.ok()) << selection.error;
        EXPECT_EQ(selection.numbers, c.numbers);
    } else {
        EXPECT_FALSE(selection.ok());
        EXPECT_TRUE(selection.numbers.empty());
        EXPECT_EQ(selection.error.rfind("--levels: ", 0), 0u) << selection.error;
        EXPECT_NE(selection.error.find(c.error), std::string::npos) << selection.error;
    }
}

// A selection is taken whole or refused whole: with 12 levels, "10-13" fails over 13 although 10
// to 12 exist, and the range is not clipped. In "5,1-2,2,5" the second 2 and the second 5 are
// dropped where they repeat, leaving 5, 1, 2. A number of eleven digits does not fit a 32-bit int
// and must be refused as no number, not wrapped into some small level.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSelectionTest,
    ::testing::Values(
        SelectionCase{"", 4, {1, 2, 3, 4}, ""},  // nothing chosen: every level
        SelectionCase{"", 0, {}, ""},
        SelectionCase{"3", 12, {3}, ""},
        SelectionCase{"1-5", 12, {1, 2, 3, 4, 5}, ""},
        SelectionCase{"2,4-6", 12, {2, 4, 5, 6}, ""},
        SelectionCase{"12", 12, {12}, ""},
        SelectionCase{"4-4", 12, {4}, ""},
        SelectionCase{"5,1-2,2,5", 12, {5, 1, 2}, ""},  // the order given, each level once
        SelectionCase{"0", 12, {}, "there is no level 0 (levels are numbered 1 to 12)"},
        SelectionCase{"13", 12, {}, "there is no level 13"},
        SelectionCase{"10-13", 12, {}, "there is no level 13"},
        SelectionCase{"1", 0, {}, "there are no levels"},
        SelectionCase{"5-2", 12, {}, "the range '5-2' runs backwards (write 2-5)"},
        SelectionCase{"1,,2", 12, {}, "empty entry in '1,,2'"},
        SelectionCase{"1,", 12, {}, "empty entry"},
        SelectionCase{",1", 12, {}, "empty entry"},
        SelectionCase{"a", 12, {}, "'a' is neither a level number nor a range"},
        SelectionCase{"-1", 12, {}, "'-1' is neither"},
        SelectionCase{"1-", 12, {}, "'1-' is neither"},
        SelectionCase{"1-2-3", 12, {}, "'1-2-3' is neither"},
        SelectionCase{" 1", 12, {}, "is neither"},
        SelectionCase{"+1", 12, {}, "is neither"},
        SelectionCase{"99999999999", 12, {}, "is neither"}));

// --- The report's words ---

struct LineCase {
    LevelOutcome outcome;
    float seconds;
    int jumps;
    // Puts the seed between the level's name and the colon, which tells apart the lines of one
    // level played with several seeds.
    bool showSeed;
    const char* line;
};

class LevelLineTest : public ::testing::TestWithParam<LineCase> {};

// Number, seed, id and name are the same in each case, so a difference between two lines comes
// from the outcome, the figures or the seed switch. The id is built by LevelId, which ties its
// zero-padded form to the expected "level-03".
TEST_P(LevelLineTest, EachOutcomeReadsAsOneLine) {
    const LineCase& c = GetParam();
    LevelResult result;
    result.number = 3;
    result.seed = 43;
    result.id = LevelId(3);
    result.name = "Level 03";
    result.outcome = c.outcome;
    result.seconds = c.seconds;
    result.jumps = c.jumps;
    EXPECT_EQ(FormatLevelLine(result, c.showSeed), c.line);
}

// Seconds are rounded to one decimal, not cut off: 41.23 reads 41.2, while 59.95f, stored as
// slightly more than 59.95, reads 60.0. One jump is singular and zero jumps plural. A level that
// did not load shows neither time nor jumps, since it was never played.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLineTest,
    ::testing::Values(
        LineCase{LevelOutcome::Win, 41.23f, 9, false, "level-03 (Level 03): win in 41.2 s, 9 jumps"},
        LineCase{LevelOutcome::Lose, 7.0f, 1, false, "level-03 (Level 03): lose in 7.0 s, 1 jump"},
        LineCase{LevelOutcome::Timeout, 59.95f, 0, false, "level-03 (Level 03): timeout after 60.0 s, 0 jumps"},
        LineCase{LevelOutcome::NotLoaded, 0.0f, 0, false, "level-03 (Level 03): not loaded"},
        LineCase{LevelOutcome::Win, 41.23f, 9, true, "level-03 (Level 03) seed 43: win in 41.2 s, 9 jumps"}));

struct SummaryCase {
    // One entry for each race, not for each level. With several seeds a level takes up several
    // entries in a row.
    std::vector<LevelOutcome> races;
    // Seeds played for each level. The report holds races, so the level count in the summary has
    // to come from both figures: six races at three seeds each are two levels.
    int seeds;
    const char* summary;
    const char* ended;
};

class SummaryLineTest : public ::testing::TestWithParam<SummaryCase> {};

// Only the outcome of each result is filled in and the rest keeps its defaults, so both lines must
// be worked out from the outcomes, the seed and the seed count alone.
TEST_P(SummaryLineTest, TheSummaryCountsEachOutcomeAndTheShareOfRacesThatEnded) {
    const SummaryCase& c = GetParam();
    SimulationReport report;
    report.seed = 42;
    report.seeds = c.seeds;
    for (LevelOutcome outcome : c.races) report.levels.emplace_back().outcome = outcome;
    EXPECT_EQ(FormatSummaryLine(report), c.summary);
    EXPECT_EQ(FormatEndedLine(report), c.ended);
}

constexpr LevelOutcome kWin = LevelOutcome::Win, kLose = LevelOutcome::Lose, kTimeout = LevelOutcome::Timeout,
                       kNotLoaded = LevelOutcome::NotLoaded;

// The share is won plus lost over the number of entries: 3 of 4 is 75.0 %. A level that did not
// load stays in the total, so the same three ended races among five give 60.0 %. Four of six round
// to 66.7 %. The last seed is the first plus the count less one, 42 + 3 - 1 = 44.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryLineTest,
    ::testing::Values(
        SummaryCase{{kWin, kLose, kWin, kTimeout}, 1, "4 levels: 2 won, 1 lost, 1 timed out (seed 42)",
                    "4 races: 3 ended (75.0 %), 1 timed out"},
        // A level that never arrived is counted apart.
        SummaryCase{{kWin, kLose, kWin, kTimeout, kNotLoaded}, 1,
                    "5 levels: 2 won, 1 lost, 1 timed out, 1 not loaded (seed 42)",
                    "5 races: 3 ended (60.0 %), 1 timed out, 1 not loaded"},
        SummaryCase{{kWin}, 1, "1 level: 1 won, 0 lost, 0 timed out (seed 42)", "1 race: 1 ended (100.0 %), 0 timed out"},
        // Two levels, three seeds each: the seeds are the run's seed and the two after it.
        SummaryCase{{kWin, kTimeout, kLose, kWin, kWin, kTimeout}, 3,
                    "2 levels, 3 seeds each: 3 won, 1 lost, 2 timed out (seeds 42 to 44)",
                    "6 races: 4 ended (66.7 %), 2 timed out"}));

// --- Playing levels in the real game ---

class SimulateTest : public ::testing::Test {
protected:
    // Settings would otherwise come from the data folder of whoever runs the tests. The old value
    // is copied into a string before setenv, because the pointer from getenv may no longer be
    // valid once the variable changes.
    void SetUp() override {
        if (const char* dir = std::getenv(engine::Settings::kDataDirVariable)) previousDataDir = dir;
        ::setenv(engine::Settings::kDataDirVariable, folder.path().c_str(), 1);
    }
    void TearDown() override {
        // Some tests install settings that live in the temporary folder. They are dropped here,
        // while the folder member still exists, so that they do not carry over into the next test.
        engine::Settings::Uninstall();
        ::setenv(engine::Settings::kDataDirVariable, previousDataDir.c_str(), 1);
    }
    // GoogleTest builds a new fixture for each test, so no test sees files left by another. As a
    // member, the folder exists before SetUp and outlives TearDown.
    const test_support::TempFolder folder{"simulate"};
    std::string previousDataDir;
};

// Ten seconds may or may not be enough for a race to end, so the test fixes the shape of the
// report and not the outcomes. The expected status is worked out from the printed lines for the
// same reason.
TEST_F(SimulateTest, EachChosenLevelGetsAResultLineAndTheRunASummary) {
    const SimulationRun run = Simulate(Options("1,7"));
    EXPECT_EQ(run.status, StatusFor(run.out)) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    // The racers' lines under a race that timed out are another test's matter.
    std::erase_if(lines, [](const std::string& line) { return StartsWith(line, "  "); });
    // Two level lines, the summary and the line about races that ended.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    // The character class admits levels 1 and 7 only, and the captured id and name are then
    // checked line by line, which also proves that the levels come in the order asked for.
    const std::regex levelLine(R"((level-0[17]) \((Level 0[17])\): (win in|lose in|timeout after) \d+\.\d s, \d+ jumps?)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, levelLine)) << lines[0];
    EXPECT_EQ(m[1], "level-01");
    EXPECT_EQ(m[2], "Level 01");
    ASSERT_TRUE(std::regex_match(lines[1], m, levelLine)) << lines[1];
    EXPECT_EQ(m[1], "level-07");
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(R"(2 levels: \d won, \d lost, \d timed out \(seed 5\))")))
        << lines[2];
    EXPECT_TRUE(std::regex_match(lines[3], std::regex(R"(2 races: \d ended \(\d+\.\d %\), \d timed out)"))) << lines[3];
}

TEST_F(SimulateTest, ARaceThatRunsOutOfTimeFailsTheRunAndSaysRacerByRacerWhyItDidNotEnd) {
    // Half a second of play: no race ends so soon.
    const SimulationRun run = Simulate(Options("1", 5, 30));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("1 race did not end"), std::string::npos) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // One level line, four racer lines, the summary and the ended line: 1 + 4 + 2 = 7.
    ASSERT_EQ(lines.size(), 7u) << run.out;
    EXPECT_TRUE(StartsWith(lines[0], "level-01 (Level 01): timeout after ")) << lines[0];
    // A racer's line gives what it is doing, its position to two decimals, its tile number, what
    // lies below it (the word nothing, or a kind with a quoted name) and how long it has been
    // still. Group 1 captures the racer, which the loop compares with the expected order.
    const std::regex racerLine(R"(  (player|opponent \d): [^;]+; at \(-?\d+\.\d\d, -?\d+\.\d\d, -?\d+\.\d\d\) on tile \d+ )"
                               R"(above (nothing|\w+ "[^"]+"); still for \d+\.\d s)");
    const char* racers[] = {"player", "opponent 1", "opponent 2", "opponent 3"};
    for (int i = 0; i < 4; ++i) {
        std::smatch m;
        // Index 0 is the level's own line, so racer i stands at 1 + i, the player first.
        ASSERT_TRUE(std::regex_match(lines[1 + i], m, racerLine)) << lines[1 + i];
        EXPECT_EQ(m[1], racers[i]);
    }
    EXPECT_EQ(lines[6], "1 race: 0 ended (0.0 %), 1 timed out");
}

TEST_F(SimulateTest, SeveralSeedsPlayEveryLevelOnceASeedAndCountEveryRace) {
    const SimulationRun run = Simulate(Options("1,2", 5, 30, false, 3));
    EXPECT_EQ(run.status, 1);  // no race ends in half a second
    std::vector<std::string> lines = Lines(run.out);
    std::erase_if(lines, [](const std::string& line) { return StartsWith(line, "  "); });
    // Two levels at three seeds give six races, and the two closing lines make eight once the
    // indented racer lines are gone.
    ASSERT_EQ(lines.size(), 8u) << run.out;
    // The seed changes fastest: one level is played with 5, 6 and 7 before the next level begins.
    const char* starts[] = {"level-01 (Level 01) seed 5: ", "level-01 (Level 01) seed 6: ", "level-01 (Level 01) seed 7: ",
                            "level-02 (Level 02) seed 5: ", "level-02 (Level 02) seed 6: ", "level-02 (Level 02) seed 7: "};
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(StartsWith(lines[i], starts[i])) << lines[i];
    EXPECT_EQ(lines[6], "2 levels, 3 seeds each: 0 won, 0 lost, 6 timed out (seeds 5 to 7)");
    EXPECT_EQ(lines[7], "6 races: 0 ended (0.0 %), 6 timed out");

    // Each race is the race a run with its seed alone plays.
    const SimulationRun seeds = Simulate(Options("2", 5, 300, true, 3));
    // Seeds 5, 6 and 7 fill indexes 0, 1 and 2, so the race to compare with this single run of
    // seed 6 is at index 1. The whole JSON objects are compared, so any state leaking from the
    // seed 5 race into the next would show.
    const SimulationRun alone = Simulate(Options("2", 6, 300, true));
    const nlohmann::json all = nlohmann::json::parse(seeds.out);
    ASSERT_EQ(all["levels"].size(), 3u);
    EXPECT_EQ(all["seeds"], 3);
    // Races and levels are counted apart: one level with three seeds is three races.
    EXPECT_EQ(all["summary"]["races"], 3);
    EXPECT_EQ(all["summary"]["levels"], 1);
    EXPECT_EQ(all["levels"][1], nlohmann::json::parse(alone.out)["levels"][0]);
}

TEST_F(SimulateTest, JsonOutputIsOneDocumentWithEveryLevelAndTheSummary) {
    const SimulationRun run = Simulate(Options("1,7", 5, kFrames, true));
    nlohmann::json doc;
    ASSERT_NO_THROW(doc = nlohmann::json::parse(run.out)) << run.out;
    // Status 1 must go with at least one timed-out race and 0 with none. Both levels are known to
    // load, so that is the only cause of failure here.
    EXPECT_EQ(run.status, doc["summary"]["timedOut"] > 0 ? 1 : 0) << run.err;
    EXPECT_EQ(doc["seed"], 5);
    EXPECT_EQ(doc["seeds"], 1);
    EXPECT_EQ(doc["framesPerLevel"], kFrames);
    ASSERT_EQ(doc["levels"].size(), 2u);
    int counted = 0;
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::json& level = doc["levels"][i];
        EXPECT_EQ(level["number"], i == 0 ? 1 : 7);
        EXPECT_EQ(level["id"], i == 0 ? "level-01" : "level-07");
        EXPECT_EQ(level["name"], i == 0 ? "Level 01" : "Level 07");
        const std::string result = level["result"];
        EXPECT_TRUE(result == "win" || result == "lose" || result == "timeout") << result;
        EXPECT_GE(level["seconds"].get<double>(), 0.0);
        // The budget is the upper limit on play: 600 frames at 60 a second are 10 seconds.
        EXPECT_LE(level["seconds"].get<double>(), kFrames / 60.0);
        EXPECT_GE(level["jumps"].get<int>(), 0);
        EXPECT_GT(level["frames"].get<int>(), 0);
        EXPECT_LE(level["frames"].get<int>(), kFrames);
        EXPECT_EQ(level["seed"], 5);
        // Every racer says why a race did not end; a race that ended needs no such words.
        const nlohmann::json& stalls = level["stalls"];
        ASSERT_EQ(stalls.size(), result == "timeout" ? 4u : 0u) << level.dump();
        for (const nlohmann::json& stall : stalls) {
            for (const char* key : {"racer", "position", "tile", "below", "activity", "doing", "stillSeconds"})
                EXPECT_TRUE(stall.contains(key)) << key;
            EXPECT_EQ(stall["position"].size(), 3u);
        }
        // A race that ended has an empty list, so there is no first entry to look at.
        if (!stalls.empty()) {
            EXPECT_EQ(stalls[0]["racer"], "player");
        }
        // What the balance report reads: every racer's tally, the player first, and the race's verdict.
        EXPECT_EQ(level["playerWon"], result == "win");
        EXPECT_EQ(level["timedOut"], result == "timeout");
        // The winner is null after a timeout, and comparing null with "player" gives false, so
        // this check holds for all three results.
        EXPECT_EQ(level["winner"] == "player", result == "win") << level["winner"];
        EXPECT_EQ(level["winner"].is_null(), result == "timeout") << level["winner"];
        // The two frame counts are separate: frames of actual play can be fewer than the frames
        // run, never more. Reported seconds follow the play frames, within 0.05 s, which is three
        // frames.
        EXPECT_LE(level["playFrames"].get<int>(), level["frames"].get<int>());
        EXPECT_NEAR(level["playFrames"].get<int>() / 60.0, level["seconds"].get<double>(), 0.05);
        const nlohmann::json& racers = level["racers"];
        ASSERT_EQ(racers.size(), 4u);
        EXPECT_EQ(racers[0]["racer"], "player");
        // The level's jump count is the player's own, whereas its trap catches are the sum over
        // all four racers.
        EXPECT_EQ(racers[0]["jumps"], level["jumps"]);
        int catches = 0;
        for (const nlohmann::json& racer : racers) catches += racer["trapCatches"].get<int>();
        EXPECT_EQ(level["trapCatches"], catches);
    }
    const nlohmann::json& summary = doc["summary"];
    EXPECT_EQ(summary["levels"], 2);
    EXPECT_EQ(summary["races"], 2);
    // Each race falls under exactly one outcome, so the four counts must add up to the two races.
    // A race counted twice or missed would break the sum.
    for (const char* key : {"won", "lost", "timedOut", "notLoaded"}) counted += summary[key].get<int>();
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(summary["notLoaded"], 0);
    EXPECT_EQ(summary["ended"], summary["won"].get<int>() + summary["lost"].get<int>());
}

// Calls SimulateLevel directly, without the Simulate helper, and so has to quiet the log itself.
TEST_F(SimulateTest, TheAutopilotLaunchesThePlayersRacer) {
    QuietLog quiet;
    const LevelResult result = SimulateLevel(1, 5, kFrames);
    EXPECT_NE(result.outcome, LevelOutcome::NotLoaded);
    // Without the autopilot the player's racer never leaves its start spot: no launch at all.
    EXPECT_GE(result.jumps, 2);
}

// Compares the full JSON text of two equal runs, then level 7 played alone with level 7 played
// after level 1. The second check fails if a race depends on what was played before it in the same
// process.
TEST_F(SimulateTest, TheSameSeedGivesTheSameResultsAndALevelAloneGivesItsResultFromALongerRun) {
    const SimulationRun first = Simulate(Options("1,7", 11, kFrames, true));
    const SimulationRun second = Simulate(Options("1,7", 11, kFrames, true));
    // A refused run prints nothing, and two empty outputs would compare as equal. Ruling out
    // status 2 first keeps the comparison meaningful.
    ASSERT_NE(first.status, 2) << first.err;
    EXPECT_EQ(first.out, second.out);
    const SimulationRun alone = Simulate(Options("7", 11, kFrames, true));
    EXPECT_EQ(nlohmann::json::parse(alone.out)["levels"][0], nlohmann::json::parse(first.out)["levels"][1]);
}

TEST_F(SimulateTest, TheStoredProgressIsNeitherReadNorWritten) {
    const std::string stored = R"({"LevelIndex": 5, "LevelIndexPlayed": 9})";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the settings are opened on the folder.
    std::ofstream(folder / "settings.json") << stored;
    engine::Settings::Install(engine::Settings(folder));
    const SimulationRun run = Simulate(Options("1"));
    ASSERT_EQ(run.status, StatusFor(run.out)) << run.err;
    // The stored level would be 6; the simulator plays the level it was asked for.
    EXPECT_EQ(Lines(run.out)[0].rfind("level-01 (Level 01): ", 0), 0u) << run.out;
    // Checked byte for byte, so even saving the same values in another layout would fail. The
    // listing below also catches a new file written beside it.
    EXPECT_EQ(Slurp(folder / "settings.json"), stored);
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"settings.json"});
}

// A selection is checked before any level is played, so standard output stays empty and the reason
// goes to the error stream. "1-99" is refused for its far end although level 1 exists.
TEST_F(SimulateTest, ABadSelectionIsAUsageErrorAndPlaysNothing) {
    const SimulationRun run = Simulate(Options("2-x"));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("--levels: '2-x' is neither a level number nor a range"), std::string::npos) << run.err;
    const SimulationRun outside = Simulate(Options("1-99"));
    EXPECT_EQ(outside.status, 2);
    EXPECT_NE(outside.err.find("there is no level 99"), std::string::npos) << outside.err;
}

// Builds a small assets folder with one real level and one broken file, both named in its
// catalogue. The good level is still played and reported, and the broken one turns the run's
// status to 1.
TEST_F(SimulateTest, ALevelThatDoesNotLoadIsReportedAndFailsTheRun) {
    const fs::path assets = folder / "assets";
    fs::create_directories(assets / "levels");
    fs::copy_file(AssetsFolder() / "levels" / "level-01.json", assets / "levels" / "level-01.json");
    std::ofstream(assets / "levels" / "levels.json") << R"({"format": 1, "levels": ["level-01.json", "broken.json"]})";
    std::ofstream(assets / "levels" / "broken.json") << "{ not a level";
    ::setenv("TILELEAP_ASSETS_DIR", assets.c_str(), 1);
    // The empty selection takes both catalogue entries, with one second of play each. The assets
    // variable is cleared straight after the run, before a failed assertion could leave the test
    // with it still set.
    const SimulationRun run = Simulate(Options("", 5, 60));
    ::unsetenv("TILELEAP_ASSETS_DIR");
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> lines = Lines(run.out);
    std::erase_if(lines, [](const std::string& line) { return StartsWith(line, "  "); });
    ASSERT_EQ(lines.size(), 4u) << run.out;
    // The file gave no name, so the line shows the id from its place in the catalogue and a fixed
    // text where the name would stand.
    EXPECT_EQ(lines[1], "level-02 (its file did not load): not loaded");
    EXPECT_NE(lines[2].find("2 levels: "), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("1 not loaded"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("1 not loaded"), std::string::npos) << lines[3];
    EXPECT_NE(run.err.find("broken.json: /: not valid JSON"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 level could not be played"), std::string::npos) << run.err;
}

TEST_F(SimulateTest, TheAutopilotTapsATrappedRacerFree) {
    QuietLog quiet;
    engine::Settings::Install(engine::Settings());
    // The app is declared before the scene and so destroyed after it, which the scene needs
    // because it is built on the app's engine.
    engine::HeadlessApp app;
    GameScene game(app.engine(), {});
    // Two seconds of frames give the level time to arrive. Without a current level there is no
    // racer to attach the autopilot to.
    app.RunFrames(120);
    ASSERT_NE(game.currentLevel(), nullptr);
    engine::GameObject* racer = AttachAutopilot(*game.currentLevel(), game.assets().isGamePlayStarted);
    ASSERT_NE(racer, nullptr);
    auto* channels = racer->GetComponent<RacerChannels>();
    int freed = 0;
    channels->freeFromTrap.AddListener([&freed] { ++freed; });
    // Raising the channel by hand puts the racer in the trapped state without having to steer it
    // into a trap.
    channels->OnGetTrapped.Raise();  // the trap's jaws close: the racer waits for quick taps
    // The trap asks for two seconds of steady tapping; give the autopilot a second more than that.
    for (int frame = 0; frame < 180 && freed == 0; ++frame) {
        // The tap is queued before the frame runs, so that frame can already read it. The loop
        // ends as soon as the racer is free, which leaves the count at one.
        TapWhileTrapped(racer, app.input());
        app.RunFrames(1);
    }
    EXPECT_EQ(freed, 1);
}

// --- The real program ---

TEST_F(SimulateTest, TheProgramPrintsOnlyTheJsonDocumentOnStandardOutputAndFailsOnARaceThatDidNotEnd) {
    const char* dir = std::getenv("TILELEAP_BINARY_DIR");
    const fs::path binary = fs::path(dir ? dir : ".") / "tileleap";
    if (!fs::exists(binary)) GTEST_SKIP() << "no program at " << binary;
    // Info-level logging on purpose: every log line must go to standard error.
    const std::string command =
        binary.string() + " simulate --json --levels 1 --frames 120 --seed 3 --log-level info 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // A read returns at most 4096 bytes, so a longer document arrives in pieces. Reading until
    // nothing is left also lets the program finish writing before the pipe is closed.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // pclose gives a wait status, not the exit code itself, so it has to go through WIFEXITED and
    // WEXITSTATUS. The same holds for system further down.
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // two seconds of play end no race
    nlohmann::json doc;
    // The parser rejects extra text before or after the document, so a single log line on standard
    // output would make this fail.
    ASSERT_NO_THROW(doc = nlohmann::json::parse(out)) << out;
    EXPECT_EQ(doc["levels"][0]["id"], "level-01");
    EXPECT_EQ(doc["levels"][0]["result"], "timeout");

    // Bad options are a usage error, and nothing is played.
    for (const char* options : {"--levels 0", "--seeds 0", "--races abc --random-input", "--races 5",
                                "--random-input --seeds 2", "--jobs 0", "--jobs x", "--random-input --jobs 2"}) {
        // The command goes through the shell, which splits the options into words and discards
        // both outputs. A program the shell could not start would give 126 or 127, so it cannot
        // pass for the expected 2.
        const int bad = ::system((binary.string() + " simulate " + options + " >/dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(bad));
        EXPECT_EQ(WEXITSTATUS(bad), 2) << options;
    }
}
