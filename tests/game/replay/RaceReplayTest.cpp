// The real program records a race and plays it back: every shipped level, raced headless by the autopilot, replays
// to the same hips hash every second and the same result; a recording that was tampered with, or made by another
// version or format, is refused with the file, the line and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/ProgramRun.h"

namespace fs = std::filesystem;
using program_test::Binary;
using program_test::Slurp;

namespace {

// This count is written by hand, not read from the level list, so a level added to the list is
// raced here only once the number is raised.
constexpr int kShippedLevels = 12;
// Kept as text because it goes on the command line and is also searched for in the recording's
// first line.
const char* const kSeed = "7";

using Lines = std::vector<std::string>;

// A newline at the end of the text gives no extra empty line, so the last element is the last line
// written, which the checks on the result line rely on.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteLines(const fs::path& file, const Lines& lines) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << "\n";
}

// The place (from 0) of the first line holding `text`; -1 when none does.
int Find(const Lines& lines, const std::string& text) {
    // The first match wins, so a search for a "down" event gives the earliest press.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    // Callers must rule out -1 before casting to size_t, where it would become a huge index.
    return -1;
}

class RaceReplayTest : public ::testing::Test, protected program_test::ProgramRun {
protected:
    using ProgramRun::Run;
    void SetUp() override {
        if (!fs::exists(Binary())) GTEST_SKIP() << "no program at " << Binary();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files. A parameterised test's name contains a slash, so the path can be two
        // folders deep, hence create_directories.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::temp_directory_path() / ("tileleap-replay-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        data = folder / "data";
        stdoutFile = folder / "out.txt";
        stderrFile = folder / "err.txt";
    }
    // This also runs after a skip in SetUp, when folder is still an empty path and there is
    // nothing to remove.
    void TearDown() override { fs::remove_all(folder); }

    // Level `number` raced by the autopilot; the run ends with the race's result.
    int Record(int number, const fs::path& file) {
        return Run({"play", "--headless", "--autoplay", "--level", std::to_string(number), "--seed", kSeed, "--frames",
                    "5400", "--record", file.string(), "--log-level", "error"});
    }
    // No level or seed is passed, so the replay has to take both from the recording.
    int Replay(const fs::path& file) { return Run({"replay", file.string(), "--log-level", "error"}); }

    fs::path folder;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class ShippedLevelReplayTest : public RaceReplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelReplayTest, ARaceRecordedByTheAutopilotReplaysBitForBit) {
    const fs::path file = folder / "race.jsonl";
    ASSERT_EQ(Record(GetParam(), file), 0) << Slurp(stderrFile);
    const Lines lines = SplitLines(Slurp(file));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines.front().find("\"autoplay\":true"), std::string::npos) << lines.front();
    EXPECT_NE(lines.back().find("{\"result\":"), std::string::npos) << lines.back();
    // A missing fifth second is reported with EXPECT, so the replay below is still checked for a
    // short race.
    const int seconds = Find(lines, "{\"second\":5,") >= 0 ? 5 : 0;
    EXPECT_EQ(seconds, 5) << "a race of under 5 s of game time checks little";

    ASSERT_EQ(Replay(file), 0) << Slurp(stderrFile);
    const std::string out = Slurp(stdoutFile);
    EXPECT_NE(out.find("the replay reproduces the recording bit for bit"), std::string::npos) << out;
    // The space after the number matters: without it "level 1" would also match "level 12".
    EXPECT_NE(out.find("level " + std::to_string(GetParam()) + " "), std::string::npos) << out;
}

// The end of Range is excluded, so 1 to 13 gives the levels 1 to 12.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelReplayTest, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "level" + std::to_string(param.param);
                         });

TEST_F(RaceReplayTest, ATamperedRecordingIsRefusedWithTheLineAndTheReason) {
    const fs::path original = folder / "race.jsonl";
    ASSERT_EQ(Record(1, original), 0) << Slurp(stderrFile);
    const Lines lines = SplitLines(Slurp(original));
    const int press = Find(lines, "\"e\":\"down\"");  // the tap that starts the race
    const int third = Find(lines, "{\"second\":3,");
    ASSERT_GT(press, 0);
    ASSERT_GT(third, press);
    const std::string thirdLine = ": line " + std::to_string(third + 1) + ": ";

    const auto replace = [](std::string& line, const std::string& from, const std::string& to) {
        const size_t at = line.find(from);
        // A failed ASSERT leaves only this lambda, not the test; it keeps an edit that matched
        // nothing from being applied at npos.
        ASSERT_NE(at, std::string::npos) << line;
        line.replace(at, from.size(), to);
    };
    // The press's frame number as written: "f":N.
    const auto pressFrame = [&] {
        const std::string& line = lines[static_cast<size_t>(press)];
        // The searched text is four characters long, so +4 lands on the first digit, and stoi
        // stops at the first character that is not one.
        return std::stoi(line.substr(line.find("\"f\":") + 4));
    };
    // The version case puts 0.0.0-other in front of the real version, so the expected text need
    // not know that version. Cutting the line to 12 characters leaves {"second":3, which is an
    // object never closed.
    const struct {
        const char* what;
        std::function<void(Lines&)> tamper;
        std::string reason;  // what the refusal says after the file's name
    } cases[] = {
        {"the starting press moved a frame earlier",
         [&](Lines& l) {
             // One frame earlier still leaves the events in order, so this edit is caught by
             // comparing the replay with the recording, not by the order check that the next case
             // meets.
             replace(l[static_cast<size_t>(press)], "\"f\":" + std::to_string(pressFrame()),
                     "\"f\":" + std::to_string(pressFrame() - 1));
         },
         "differs: recorded in frame"},
        {"the starting press moved past the next event",
         [&](Lines& l) {
             replace(l[static_cast<size_t>(press)], "\"f\":" + std::to_string(pressFrame()),
                     "\"f\":" + std::to_string(pressFrame() + 10));
         },
         "events out of order: frame"},
        {"a hash changed",
         [&](Lines& l) {
             std::string& line = l[static_cast<size_t>(third)];
             // The searched text is eight characters long, so +8 is the first digit of the hash. A
             // 0 becomes 1 and anything else becomes 0, so the digit changes whatever the hash
             // was.
             const size_t digit = line.find("\"hips\":\"") + 8;
             line[digit] = line[digit] == '0' ? '1' : '0';
         },
         thirdLine + "second 3 differs"},
        {"another version", [&](Lines& l) { replace(l[0], "\"version\":\"", "\"version\":\"0.0.0-other"); },
         ": line 1: \"version\": recorded by tileleap 0.0.0-other"},
        {"another format", [&](Lines& l) { replace(l[0], "\"recording\":1", "\"recording\":2"); },
         ": line 1: \"recording\": recording format 2, this build reads format 1"},
        {"a missing field", [&](Lines& l) { replace(l[0], "\"seed\":" + std::string(kSeed) + ",", ""); },
         ": line 1: /seed: missing required key"},
        {"a line that is not JSON",
         [&](Lines& l) { l[static_cast<size_t>(third)].resize(12); },
         thirdLine + "not valid JSON"},
        {"the result line cut off", [](Lines& l) { l.pop_back(); }, "the recording ends without its result line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a fresh copy, so one recorded race serves them all and no edit carries
        // over into the next.
        Lines tampered = lines;
        c.tamper(tampered);
        const fs::path file = folder / "tampered.jsonl";
        WriteLines(file, tampered);
        EXPECT_EQ(Replay(file), 1);
        const std::string err = Slurp(stderrFile);
        EXPECT_NE(err.find("tileleap: replay: " + file.string() + ":"), std::string::npos) << err;
        // The reason is matched anywhere in the output, so the line number is checked only in the
        // cases whose reason includes it.
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

}  // namespace
