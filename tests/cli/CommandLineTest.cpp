// The command line: subcommands, options and the messages for bad ones.
#include <gtest/gtest.h>

#include "game/CommandLine.h"

namespace {
ParseResult Parse(std::vector<std::string> args) { return ParseCommandLine(args); }
}  // namespace

TEST(CommandLineTest, PlayIsTheDefaultAndTakesItsOptions) {
    auto r = Parse({"--headless", "--frames", "600", "--seed", "7", "--log-level", "warning"});
    ASSERT_TRUE(r.commandLine) << r.error;
    EXPECT_EQ(r.commandLine->command, Command::Play);
    EXPECT_TRUE(r.commandLine->headless);
    EXPECT_EQ(r.commandLine->frames, 600);
    EXPECT_EQ(r.commandLine->seed, 7u);
    EXPECT_EQ(r.commandLine->logLevel, "warning");
}

TEST(CommandLineTest, ValidateCollectsFilesAndAScreenshotDefaultsToSixtyFrames) {
    auto v = Parse({"validate", "a.json", "b.json"});
    ASSERT_TRUE(v.commandLine);
    EXPECT_EQ(v.commandLine->files, (std::vector<std::string>{"a.json", "b.json"}));
    auto s = Parse({"--screenshot", "out.png"});
    ASSERT_TRUE(s.commandLine);
    EXPECT_EQ(s.commandLine->frames, 60);
}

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
    for (const auto& c : cases) {
        auto r = Parse(c.args);
        ASSERT_TRUE(r.commandLine) << r.error;
        EXPECT_EQ(r.commandLine->command, c.command) << ::testing::PrintToString(c.args);
    }
    EXPECT_EQ(Parse({"--levels", "3", "simulate"}).commandLine->levels, "3");
    EXPECT_EQ(Parse({"--log-level", "error", "validate", "a.json"}).commandLine->files,
              (std::vector<std::string>{"a.json"}));
}

TEST(CommandLineTest, PlayCanStartOnAChosenLevel) {
    auto r = Parse({"--level", "5", "--autoplay", "--screenshot", "out.png"});
    ASSERT_TRUE(r.commandLine) << r.error;
    EXPECT_EQ(r.commandLine->level, 5);
    EXPECT_EQ(Parse({}).commandLine->level, 0) << "not given: the saved level";
}

TEST(CommandLineTest, BadInputIsRefusedWithAReason) {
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
        {{"--headless", "fly"}, "unknown command 'fly'"},
        {{"--level", "0"}, "--level: '0' is not a level number from 1 to 1000000"},
        {{"--level", "two"}, "--level: 'two' is not a level number from 1 to 1000000"},
        {{"simulate", "--level", "2"}, "--level: only play starts on a chosen level (simulate takes --levels)"},
    };
    for (const auto& c : cases) {
        auto r = Parse(c.args);
        EXPECT_FALSE(r.commandLine);
        EXPECT_EQ(r.error, c.error);
    }
}
