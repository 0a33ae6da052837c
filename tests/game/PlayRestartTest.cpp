// The real program, run twice on one data folder: progress survives a restart (a win too, when the game is closed on
// the win panel), and a killed run leaves a settings file that parses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/LevelCatalog.h"
#include "game/ProgramTest.h"

namespace fs = std::filesystem;
using program_test::Binary;
using program_test::Slurp;

namespace {

class PlayRestartTest : public program_test::ProgramTest {
protected:
    // The data folder is not there until the first run makes it, as on a fresh install.
    PlayRestartTest() : ProgramTest("restart") { data = folder / "data"; }
};

}  // namespace

TEST_F(PlayRestartTest, ProgressAndSwitchesSurviveARestart) {
    ASSERT_EQ(Run({"play", "--headless", "--frames", "600", "--log-level", "error"}), 0);
    const nlohmann::json first = Stored();
    EXPECT_EQ(first.value("LevelIndex", -1), 0);  // a fresh install starts on the first level
    ASSERT_EQ(Run({"play", "--headless", "--frames", "600", "--log-level", "error"}), 0);
    const nlohmann::json second = Stored();
    EXPECT_EQ(second.value("LevelIndex", -1), 0);  // no level was won: the same level again
    for (const char* key : {"audioON", "vibrationON"}) {
        if (second.contains(key)) {
            EXPECT_EQ(second[key], 1) << key;
        }
    }
}

TEST_F(PlayRestartTest, AnalyticsRecordsTheStartOfTheFirstLevel) {
    ASSERT_EQ(Run({"play", "--headless", "--frames", "60", "--analytics", "--log-level", "error"}), 0);
    std::ifstream in(data / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const nlohmann::json event = nlohmann::json::parse(line);
    EXPECT_EQ(event["status"], "Start");
    EXPECT_EQ(event["name"], "Level 000");
    EXPECT_EQ(event["score"], 0);
}

TEST_F(PlayRestartTest, ARunKilledInTheMiddleLeavesASettingsFileThatParses) {
    ASSERT_EQ(Run({"play", "--headless", "--frames", "60", "--log-level", "error"}), 0);
    for (int delay : {5, 20, 60, 150}) {
        Run({"play", "--headless", "--frames", "100000", "--log-level", "error"}, delay);
        EXPECT_NO_THROW(Stored()) << "killed after " << delay << " ms";
    }
}

TEST_F(PlayRestartTest, EachRunKeepsItsLogFileAndThePreviousRunsOnlyAndTheTerminalStaysQuiet) {
    stderrFile = data.string() + "-terminal.txt";
    for (int run = 0; run < 3; ++run) ASSERT_EQ(Run({"play", "--headless", "--frames", "60"}), 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The art cache holds one entry per picture, whatever the number of runs.
    EXPECT_EQ(names, (std::vector<std::string>{"cache", "settings.json", "tileleap.log", "tileleap.previous.log"}));
    EXPECT_EQ(Slurp(stderrFile), "");
    fs::remove(stderrFile);
}

TEST_F(PlayRestartTest, APlayWithNoPlayableLevelExitsOneAndSaysWhy) {
    assets = data.string() + "-assets";
    fs::create_directories(assets / "levels");
    std::ofstream(assets / "levels" / "levels.json") << R"({"format": 1, "levels": ["broken.json"]})";
    std::ofstream(assets / "levels" / "broken.json") << "{ not a level";
    stderrFile = data.string() + "-terminal.txt";
    EXPECT_EQ(Run({"play", "--headless", "--frames", "30"}), 1);
    const std::string terminal = Slurp(stderrFile);
    EXPECT_NE(terminal.find("broken.json: /: not valid JSON"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("no playable level"), std::string::npos) << terminal;
    fs::remove(stderrFile);
    fs::remove_all(assets);
}

TEST_F(PlayRestartTest, AWinIsKeptWhenTheGameEndsOnTheWinPanel) {
    // Two copies of the first level without opponents: the autopilot wins the first one for sure.
    assets = data.string() + "-assets";
    fs::create_directories(assets / "levels");
    nlohmann::json level = nlohmann::json::parse(Slurp(AssetsFolder() / "levels" / "level-01.json"));
    level["racers"]["opponents"] = nlohmann::json::array();
    for (const char* name : {"solo-1", "solo-2"}) {
        level["name"] = name;
        std::ofstream(assets / "levels" / (std::string(name) + ".json")) << level.dump();
    }
    std::ofstream(assets / "levels" / "levels.json") << R"({"format": 1, "levels": ["solo-1.json", "solo-2.json"]})";

    // Played until the win panel shows, and the game closed there without pressing "next".
    ASSERT_EQ(Run({"play", "--headless", "--autoplay", "--level", "1", "--seed", "4", "--frames", "1500",
                   "--log-level", "error"}),
              0);
    EXPECT_EQ(Stored().value("LevelIndex", -1), 1);
    EXPECT_EQ(Stored().value("LevelIndexPlayed", -1), 2);

    ASSERT_EQ(Run({"--headless", "--frames", "60", "--analytics", "--log-level", "error"}), 0);
    std::ifstream events(data / "analytics.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(events, first));
    EXPECT_EQ(nlohmann::json::parse(first)["name"], "Level 001") << "the next start is the level after the won one";
    EXPECT_EQ(Stored().value("LevelIndex", -1), 1);
    fs::remove_all(assets);
}
