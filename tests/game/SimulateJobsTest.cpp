// `simulate --jobs`: the races of a run played on worker processes print what one process prints, and a worker
// answers exactly the races it is asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/settings/Settings.h"
#include "game/ProgramRun.h"
#include "game/SimulateTestSupport.h"
#include "game/SimulateWorker.h"

namespace {

namespace fs = std::filesystem;
using program_test::ProgramRun;

// Checks that splitting races over worker processes changes nothing in what is printed. One test
// runs the built program with the same arguments at one job and at several, and compares exit
// status and captured stdout; the other calls the worker's loop inside the test process, feeding
// request lines and reading answers through string streams. The fixture points the program's data
// folder and both output files into one temporary folder.
struct Printed {
    int status = 0;
    std::string out;
};

class SimulateJobsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder;
        // a leftover from an earlier process with the same id is cleared first.
        folder = fs::temp_directory_path() / ("tileleap-simulate-jobs-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        run.data = folder;
        run.stdoutFile = folder / "out.txt";
        run.stderrFile = folder / "err.txt";
    }
    void TearDown() override { fs::remove_all(folder); }

    Printed Simulate(std::vector<std::string> args) {
        Printed printed;
        printed.status = run.Run(std::move(args));
        printed.out = program_test::Slurp(run.stdoutFile);
        return printed;
    }

    fs::path folder;
    ProgramRun run;
};

}  // namespace

TEST_F(SimulateJobsTest, TheRacesOnSeveralWorkersPrintWhatOneProcessPrints) {
    // Skipped here rather than in SetUp, since the other test needs no built program.
    if (!fs::exists(program_test::Binary())) GTEST_SKIP() << "no program at " << program_test::Binary();
    // Level 1 ends within the budget and level 2 does not, so both kinds of race (and their racers' lines) are
    // compared; the levels in the order given, not sorted.
    const std::vector<std::string> race = {"simulate", "--levels", "2,1", "--seeds", "2", "--seed", "4",
                                           "--frames", "800"};
    // Two levels by two seeds make four races, which three workers cannot share evenly.
    for (const bool json : {true, false}) {
        std::vector<std::string> args = race;
        if (json) args.push_back("--json");
        auto on = [&args](const char* jobs) {
            std::vector<std::string> with = args;
            with.insert(with.end(), {"--jobs", jobs});
            return with;
        };
        const Printed alone = Simulate(on("1"));
        const Printed workers = Simulate(on(json ? "3" : "2"));
        EXPECT_EQ(alone.status, 1) << "level 2 times out";
        EXPECT_EQ(workers.status, alone.status);
        EXPECT_EQ(workers.out, alone.out);
        if (!json) continue;
        const nlohmann::json doc = nlohmann::json::parse(alone.out);
        ASSERT_EQ(doc["levels"].size(), 4u);
        // Both seeds of a level come before the next level: seeds 4 and 5 on level 2, then 4 and 5
        // on level 1. So entry 1 has seed 5.
        const char* order[] = {"level-02", "level-02", "level-01", "level-01"};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(doc["levels"][i]["id"], order[i]);
        EXPECT_EQ(doc["levels"][1]["seed"], 5);
        EXPECT_NE(doc["levels"][2]["result"], "timeout");
    }
}

TEST_F(SimulateJobsTest, AWorkerAnswersEachRaceItIsAskedForAndRefusesALineThatNamesNone) {
    QuietLog quiet;
    std::istringstream asked("1 5\n2 7\n");
    std::ostringstream answered, err;
    EXPECT_EQ(RunSimulationWorker(30, 2, asked, answered, err), 0) << err.str();
    // The worker ran in this process, so its settings must not reach later tests.
    engine::Settings::Uninstall();
    std::istringstream lines(answered.str());
    const char* expected[][2] = {{"level-01", "level-01 (Level 01) seed 5: timeout after "},
                                 {"level-02", "level-02 (Level 02) seed 7: timeout after "}};
    for (const auto& [id, start] : expected) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << answered.str();
        const nlohmann::json answer = nlohmann::json::parse(line);
        EXPECT_EQ(answer["entry"]["id"], id);
        EXPECT_EQ(answer["entry"]["frames"], 30);
        // Searching from position 0 only makes this a prefix check; the seconds after "timeout
        // after" stay open.
        EXPECT_EQ(answer["lines"].get<std::string>().rfind(start, 0), 0u) << answer["lines"];
    }
    std::string more;
    EXPECT_FALSE(std::getline(lines, more)) << "one line a race";

    // In turn: no seed, a seed that is no number, a level that is no number, two spaces, and a
    // third field. Each must give status 2 and leave the answer stream empty.
    for (const char* bad : {"1\n", "1 x\n", "one 2\n", "1  2\n", "1 2 3\n"}) {
        std::istringstream in(bad);
        std::ostringstream out, message;
        EXPECT_EQ(RunSimulationWorker(30, 1, in, out, message), 2) << bad;
        EXPECT_EQ(out.str(), "") << bad;
        EXPECT_NE(message.str().find("is not a race (a level number, a space and a seed)"), std::string::npos)
            << message.str();
    }
}
