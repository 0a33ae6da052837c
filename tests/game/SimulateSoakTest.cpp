// The random-input soak: its races repeat from their seeds, and its report names what went wrong.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/settings/Settings.h"
#include "game/Simulate.h"
#include "game/SimulateTestSupport.h"
#include "game/SoakReport.h"

namespace {

// Plays short random-input soaks inside the test process to check that seeds repeat them, then
// fills in soak results by hand to check the wording and the JSON without playing a race. Each
// soak collects its report in a string and uninstalls the settings before returning, so that one
// test can run several in a row and compare them.
struct SoakRun {
    int status = 0;
    std::string out;
};

SoakRun Soak(uint32_t seed, int races, std::string levels, int frames, bool json) {
    QuietLog quiet;
    SimulateOptions options;
    options.randomInput = true;
    options.seed = seed;
    options.races = races;
    options.levels = std::move(levels);
    options.framesPerLevel = frames;
    options.json = json;
    std::ostringstream out, err;
    SoakRun run;
    run.status = RunSimulation(options, out, err);
    run.out = out.str();
    engine::Settings::Uninstall();
    return run;
}

}  // namespace

TEST(SimulateSoakTest, EachRaceIsTheRaceItsSeedPlaysAloneOnItsLevel) {
    const SoakRun run = Soak(9, 2, "1-3", 600, true);
    // Any status but 2 will do: the test is about repeating races, not about how they end.
    ASSERT_NE(run.status, 2);
    EXPECT_EQ(run.out, Soak(9, 2, "1-3", 600, true).out);
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    ASSERT_EQ(doc["races"].size(), 2u);
    // A copy, because a key is erased from it below. Seeds count up from the run's own, so with 9
    // for the first race the second has 10.
    nlohmann::json second = doc["races"][1];
    EXPECT_EQ(second["seed"], 10);
    EXPECT_GT(second["drags"].get<int>() + second["taps"].get<int>(), 0);

    // What the report prints to repeat it: the race's seed and its level alone.
    const SoakRun alone = Soak(10, 1, std::to_string(second["number"].get<int>()), 600, true);
    nlohmann::json repeated = nlohmann::json::parse(alone.out)["races"][0];
    // The race's place in its run is the one field allowed to differ, being second there and first
    // when played alone; everything else must match.
    second.erase("race");
    repeated.erase("race");
    EXPECT_EQ(repeated, second);
}

TEST(SimulateSoakTest, RacesThatRunOutOfTimeDoNotFailTheSoak) {
    // A budget of 0 frames makes both races time out whatever the level does. The last seed is 3 +
    // 2 - 1 = 4.
    const SoakRun run = Soak(3, 2, "1", 0, false);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2 races: 0 ended (0.0 %), 2 timed out, 0 stalled, 0 with NaN positions (seeds 3 to 4)\n");
}

TEST(SimulateSoakTest, AStalledRaceIsPrintedWithItsRacersAndHowToPlayItAgain) {
    // The values are picked for the formatting: a single tap must read "1 tap", 31.04 s rounds to
    // 31.0, and a racer with nothing named below it stands above "nothing". The race number 17
    // differs from the seed 21, so the command to play it again shows which of them it uses.
    SoakRace race;
    race.race = 17;
    race.verdict = SoakVerdict::Stalled;
    race.drags = 40;
    race.taps = 1;
    race.level.number = 4;
    race.level.id = "level-04";
    race.level.name = "Level 04";
    race.level.seed = 21;
    race.level.seconds = 31.04f;
    race.level.jumps = 12;
    RacerStall& opponent = race.level.stalls.emplace_back();
    opponent.racer = "opponent 2";
    opponent.doing = "sweeping at full power 7.0, its arc hits nothing";
    opponent.position = {1.2f, 0.4f, 33.05f};
    opponent.tile = 14;
    opponent.stillSeconds = 20.0f;
    EXPECT_EQ(FormatSoakRaceLines(race),
              "race 17 (seed 21): level-04 (Level 04): stalled after 31.0 s, 12 jumps, 40 drags, 1 tap; again: "
              "--random-input --races 1 --seed 21 --levels 4\n"
              "  opponent 2: sweeping at full power 7.0, its arc hits nothing; at (1.20, 0.40, 33.05) on tile 14 above "
              "nothing; still for 20.0 s");

    SoakReport report;
    report.seed = 5;
    // Six races with Ended twice: 2 / 6 gives 33.3 %, and the seeds run from 5 to 5 + 6 - 1 = 10.
    // The count of races not loaded shows up here, while the summary of the timed-out soak above
    // has none.
    for (SoakVerdict verdict : {SoakVerdict::Ended, SoakVerdict::Ended, SoakVerdict::Stalled, SoakVerdict::TimedOut,
                                SoakVerdict::BadPosition, SoakVerdict::NotLoaded})
        report.races.emplace_back().verdict = verdict;
    EXPECT_EQ(FormatSoakSummary(report),
              "6 races: 2 ended (33.3 %), 1 timed out, 1 stalled, 1 with NaN positions, 1 not loaded (seeds 5 to 10)");
    const nlohmann::json summary = SoakReportToJson(report)["summary"];
    EXPECT_EQ(summary["stalled"], 1);
    EXPECT_EQ(summary["nanPositions"], 1);
    // Compared exactly, so the JSON must hold the percentage already rounded to one decimal, not
    // 33.333.
    EXPECT_EQ(summary["endedPercent"], 33.3);
}
