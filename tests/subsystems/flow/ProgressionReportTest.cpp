// Progression names and the local analytics that receives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "subsystems/flow/Analytics.h"
#include "subsystems/flow/ZuvoAdapter.h"
#include "support/TempFolder.h"

using Korvane::Analytics;
using Korvane::ZuvoAdapter;

// Checks how level numbers become progression names and how reports end up as JSON lines in a
// local file. The adapter reads the current level when a report is made, builds the name and hands
// it to the one shared analytics instance, which appends a record. That instance is static state,
// so the tests create it or shut it down themselves, and shut it down before reading the file.
TEST(ProgressionReportTest, NamesHaveAtLeastThreeDigitsAndKeepTheSign) {
    // The minus sign does not count towards the three digits: -7 becomes -007, where a plain
    // "%03d" would give -07. Longer numbers are not cut.
    const std::pair<int, const char*> cases[] = {
        {0, "Level 000"}, {7, "Level 007"}, {123, "Level 123"}, {1234, "Level 1234"}, {-7, "Level -007"},
        {-1234, "Level -1234"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(ZuvoAdapter::ProgressionName(level), name);
}

TEST(ProgressionReportTest, WithoutAnInstanceNothingIsReadOrSent) {
    engine::Engine engine;
    // The instance is shared by the whole test program, so one left by another test is removed
    // first.
    Analytics::Shutdown();
    auto* adapter = engine.activeScene().CreateGameObject("sdk")->AddComponent<ZuvoAdapter>();
    adapter->CurrentLevel = nullptr;  // would crash if it were read
    adapter->Zuvo_LevelStart();
    adapter->Zuvo_LevelComplete();
    adapter->Zuvo_LevelFail();
    SUCCEED();
}

TEST(ProgressionReportTest, EachReportIsOneJsonLine) {
    engine::Engine engine;
    const test_support::TempFolder dir("analytics");
    const auto file = dir / "analytics.jsonl";
    Analytics::Create(file);
    Korvane::IntVariable level(0);
    auto* adapter = engine.activeScene().CreateGameObject("sdk")->AddComponent<ZuvoAdapter>();
    adapter->CurrentLevel = &level;
    adapter->Zuvo_LevelStart();
    // The level changes between reports, so the names Level 000 and Level 007 show that it is read
    // anew and not kept from the first call.
    level.SetValue(7);
    adapter->Zuvo_LevelComplete();
    adapter->Zuvo_LevelFail();
    Analytics::Shutdown();

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["status"], "Start");
    EXPECT_EQ(lines[0]["name"], "Level 000");
    EXPECT_EQ(lines[0]["score"], 0);
    EXPECT_EQ(lines[1]["status"], "Complete");
    EXPECT_EQ(lines[1]["name"], "Level 007");
    EXPECT_EQ(lines[2]["status"], "Fail");
    EXPECT_TRUE(lines[2]["time"].is_string());
}

TEST(ProgressionReportTest, ARecordAfterAPartialLastLineStartsALineOfItsOwn) {
    const test_support::TempFolder dir("analytics-cut");
    const auto file = dir / "analytics.jsonl";
    // The last run was killed in the middle of writing its second record.
    std::ofstream(file, std::ios::binary) << "{\"status\":\"Start\",\"name\":\"Level 000\",\"score\":0}\n{\"status\":\"Comp";
    // The stream above was a temporary, so the file is already closed here. It ends without a
    // newline.
    Analytics::Create(file)->TrackProgressionEvent(Korvane::ProgressionStatus::Start, "Level 001", 0);
    Analytics::Instance()->TrackProgressionEvent(Korvane::ProgressionStatus::Fail, "Level 001", 0);
    Analytics::Shutdown();

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The whole old line, the cut one and two new records make four. Without a line break first,
    // the cut piece and the first new record would share a line that does not parse.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "{\"status\":\"Comp");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "Level 001");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["status"], "Fail");
}
