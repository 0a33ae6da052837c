// The command line: subcommands, options and the messages for bad ones.
#include <gtest/gtest.h>

#include "game/CommandLine.h"

namespace {
// Lets the tests write the words as a braced list. The program name is not among them.
ParseResult Parse(std::vector<std::string> args) { return ParseCommandLine(args); }
}  // namespace

// No command word is given, so Play has to come from the default while the options still take
// effect.
TEST(CommandLineTest, PlayIsTheDefaultAndTakesItsOptions) {
    auto r = Parse({"--headless", "--frames", "600", "--seed", "7", "--log-level", "warning"});
    // Asserted rather than expected, because the lines below dereference the result, which is
    // empty after a refusal. The message then shows the parser's reason.
    ASSERT_TRUE(r.commandLine) << r.error;
    EXPECT_EQ(r.commandLine->command, Command::Play);
    EXPECT_TRUE(r.commandLine->headless);
    EXPECT_EQ(r.commandLine->frames, 600);
    EXPECT_EQ(r.commandLine->seed, 7u);
    EXPECT_EQ(r.commandLine->logLevel, "warning");
}

// Words after validate are gathered as files in the order given.
TEST(CommandLineTest, ValidateCollectsFilesAndAScreenshotDefaultsToSixtyFrames) {
    auto v = Parse({"validate", "a.json", "b.json"});
    ASSERT_TRUE(v.commandLine);
    EXPECT_EQ(v.commandLine->files, (std::vector<std::string>{"a.json", "b.json"}));
    auto s = Parse({"--screenshot", "out.png"});
    ASSERT_TRUE(s.commandLine);
    // No --frames was passed, so the 60 comes from asking for a screenshot.
    EXPECT_EQ(s.commandLine->frames, 60);
}

// The parser has to know which options take a value: in "--levels 3 simulate" the 3 belongs to the
// option, and simulate is the command. Help and version replace the command whether they stand
// before or after it.
TEST(CommandLineTest, TheCommandWordMayComeAfterItsOptionsAndHelpWinsWherever) {
    const struct {
        std::vector<std::string> args;
        Command command;
    } cases[] = {
        {{"--levels", "3", "simulate"}, Command::Simulate},
        {{"--headless", "play", "--frames", "5"}, Command::Play},
        {{"--log-level", "error", "validate", "a.json"}, Command::Validate},
        {{"--help", "simulate"}, Command::Help},
        {{"simulate", "--version"}, Command::Version},
    };
    // A failing row prints its own arguments, since the rows share these checks.
    for (const auto& c : cases) {
        auto r = Parse(c.args);
        ASSERT_TRUE(r.commandLine) << r.error;
        EXPECT_EQ(r.commandLine->command, c.command) << ::testing::PrintToString(c.args);
    }
    // The levels stay text, because a range such as "1-12" is accepted as well as a single number.
    EXPECT_EQ(Parse({"--levels", "3", "simulate"}).commandLine->levels, "3");
    // Only a.json may end up here; "error" was used up as the log level.
    EXPECT_EQ(Parse({"--log-level", "error", "validate", "a.json"}).commandLine->files,
              (std::vector<std::string>{"a.json"}));
}

// The level is checked together with autoplay and a screenshot, so the options must work side by
// side.
TEST(CommandLineTest, PlayCanStartOnAChosenLevelAndPrintItsStartUp) {
    auto r = Parse({"--level", "5", "--autoplay", "--screenshot", "out.png"});
    ASSERT_TRUE(r.commandLine) << r.error;
    EXPECT_EQ(r.commandLine->level, 5);
    // The option itself accepts numbers from 1, so 0 can stand for a level that was not given.
    EXPECT_EQ(Parse({}).commandLine->level, 0) << "not given: the saved level";
    auto startup = Parse({"--print-startup", "--level", "2"});
    ASSERT_TRUE(startup.commandLine) << startup.error;
    EXPECT_TRUE(startup.commandLine->printStartup);
    // Off unless asked for.
    EXPECT_FALSE(Parse({}).commandLine->printStartup);
}

// The flag is accepted with and without a screenshot. Its refusals, with --headless and with
// simulate, are among the bad inputs below.
TEST(CommandLineTest, PlayDrawsOnOpenGlEsWhenAskedInAWindowOrAPicture) {
    EXPECT_TRUE(Parse({"--gles"}).commandLine->gles);
    EXPECT_TRUE(Parse({"--gles", "--screenshot", "out.png"}).commandLine->gles);
    EXPECT_FALSE(Parse({}).commandLine->gles);
}

// Two uses of simulate: a run over seeds and levels, and one with random input over a number of
// races.
TEST(CommandLineTest, SimulateTakesItsSeedsAndTheSoaksOptions) {
    auto seeds = Parse({"simulate", "--seeds", "3", "--levels", "1-12", "--jobs", "8"});
    ASSERT_TRUE(seeds.commandLine) << seeds.error;
    EXPECT_EQ(seeds.commandLine->seeds, 3);
    EXPECT_EQ(seeds.commandLine->jobs, 8);
    // Zero cannot be typed for --jobs, whose range starts at 1, so it marks the option as absent.
    // The seeds further down work the same way.
    EXPECT_EQ(Parse({"simulate"}).commandLine->jobs, 0);  // not given: one
    // Seeds and levels alone must not switch random input on.
    EXPECT_FALSE(seeds.commandLine->randomInput);
    auto soak = Parse({"simulate", "--random-input", "--races", "1000"});
    ASSERT_TRUE(soak.commandLine) << soak.error;
    EXPECT_TRUE(soak.commandLine->randomInput);
    EXPECT_EQ(soak.commandLine->races, 1000);
    EXPECT_EQ(soak.commandLine->seeds, 0);  // not given: one
}

// Recording is an option of play, while replay is a command of its own that takes the recording as
// its file.
TEST(CommandLineTest, PlayRecordsARaceAndReplayTakesTheRecording) {
    auto record = Parse({"--record", "race.jsonl", "--level", "2"});
    ASSERT_TRUE(record.commandLine) << record.error;
    EXPECT_EQ(record.commandLine->recordPath, "race.jsonl");
    // The same line without --autoplay is refused in the test below, because a headless race has
    // nobody to play it.
    EXPECT_TRUE(Parse({"--headless", "--autoplay", "--frames", "9", "--record", "r.jsonl"}).commandLine);
    auto replay = Parse({"replay", "race.jsonl", "--window"});
    ASSERT_TRUE(replay.commandLine) << replay.error;
    EXPECT_EQ(replay.commandLine->command, Command::Replay);
    // The window option after the file must not be collected as a second file.
    EXPECT_EQ(replay.commandLine->files, (std::vector<std::string>{"race.jsonl"}));
    EXPECT_TRUE(replay.commandLine->window);
}

// Messages are compared in full, so rewording one in the parser means changing it here too.
TEST(CommandLineTest, BadInputIsRefusedWithAReason) {
    // The rows cover unknown words, missing values, values out of range, and options that do not
    // fit the command. Ranges are probed just outside their ends: 0 and 257 for --jobs, 1000001
    // for --races. In "--frames -3" the -3 counts as the option's value, not as another option, so
    // the message is about the number.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"fly"}, "unknown command 'fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames: '-3' is not a whole number from 0 to 100000000"},
        {{"--seed", "x1"}, "--seed: 'x1' is not a whole number from 0 to 4294967295"},
        {{"--log-level", "loud"}, "--log-level: unknown level 'loud'"},
        {{"--wat"}, "unknown option '--wat'"},
        {{"play", "extra"}, "unexpected argument 'extra'"},
        {{"simulate", "--seeds", "0"}, "--seeds: '0' is not a whole number from 1 to 1000000"},
        {{"simulate", "--seeds"}, "--seeds needs a value"},
        {{"simulate", "--random-input", "--races", "abc"}, "--races: 'abc' is not a whole number from 1 to 1000000"},
        {{"simulate", "--races", "1000001"}, "--races: '1000001' is not a whole number from 1 to 1000000"},
        {{"simulate", "--jobs", "0"}, "--jobs: '0' is not a whole number from 1 to 256"},
        {{"simulate", "--jobs", "many"}, "--jobs: 'many' is not a whole number from 1 to 256"},
        {{"simulate", "--jobs", "257"}, "--jobs: '257' is not a whole number from 1 to 256"},
        {{"--headless", "fly"}, "unknown command 'fly'"},
        {{"--level", "0"}, "--level: '0' is not a level number from 1 to 1000000"},
        {{"--level", "two"}, "--level: 'two' is not a level number from 1 to 1000000"},
        {{"simulate", "--level", "2"}, "--level: only play starts on a chosen level (simulate takes --levels)"},
        {{"simulate", "--gles"}, "--gles: only play draws with OpenGL (in a window or a --screenshot; leave out "
                                 "--headless)"},
        {{"--gles", "--headless", "--frames", "5"}, "--gles: only play draws with OpenGL (in a window or a "
                                                    "--screenshot; leave out --headless)"},
        {{"--record"}, "--record needs a value"},
        {{"--headless", "--frames", "9", "--record", "r.jsonl"},
         "--record: nobody plays a headless race: add --autoplay"},
        {{"simulate", "--record", "r.jsonl"}, "--record: only play records a race (replay plays one back)"},
        {{"--window"}, "--window: only replay takes it (play opens a window anyway)"},
        {{"replay"}, "replay: needs the recording's FILE"},
        {{"replay", "a.jsonl", "b.jsonl"}, "replay: one recording at a time"},
        {{"replay", "a.jsonl", "--seed", "4"},
         "replay: takes only FILE, --window and --log-level: the recording holds the rest of the run"},
    };
    // One message serves each combination below, so these are kept apart from the table that pairs
    // every input with its own text.
    const std::string startupAlone = "--print-startup: only the windowed play starts this way (it draws one frame: "
                                     "leave out --headless, --screenshot and --frames)";
    // One row for the wrong command and one for each option that excludes the start-up print.
    const std::vector<std::vector<std::string>> startupWith = {{"simulate", "--print-startup"},
                                                               {"--print-startup", "--headless"},
                                                               {"--print-startup", "--screenshot", "out.png"},
                                                               {"--print-startup", "--frames", "10"}};
    for (const auto& args : startupWith) {
        auto r = Parse(args);
        // A refusal has two sides: no command line comes back, and the error holds the reason.
        EXPECT_FALSE(r.commandLine) << ::testing::PrintToString(args);
        EXPECT_EQ(r.error, startupAlone);
    }
    // The arguments are not printed here, but a mismatch shows both messages, which lead to the
    // row.
    for (const auto& c : cases) {
        auto r = Parse(c.args);
        EXPECT_FALSE(r.commandLine);
        EXPECT_EQ(r.error, c.error);
    }
}
