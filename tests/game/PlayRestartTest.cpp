// The real program, run twice on one data folder: progress survives a restart, and a killed run leaves a
// settings file that parses.
#include <gtest/gtest.h>

#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

fs::path Binary() {
    const char* dir = std::getenv("TILELEAP_BINARY_DIR");
    return fs::path(dir ? dir : ".") / "tileleap";
}

class PlayRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("tileleap-restart-" + std::to_string(::getpid()));
        fs::remove_all(data);
        if (!fs::exists(Binary())) GTEST_SKIP() << "no program at " << Binary();
    }
    void TearDown() override { fs::remove_all(data); }

    // Runs `tileleap args...` with TILELEAP_DATA_DIR set; returns the exit status (-1 when killed).
    int Run(std::vector<std::string> args, int killAfterMs = -1) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("TILELEAP_DATA_DIR", data.c_str(), 1);
            if (!assets.empty()) ::setenv("TILELEAP_ASSETS_DIR", assets.c_str(), 1);
            if (!stderrFile.empty()) {
                const int fd = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(fd, 2);
                ::close(fd);
            }
            std::vector<char*> argv;
            std::string program = Binary().string();
            argv.push_back(program.data());
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        if (killAfterMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    nlohmann::json Stored() {
        std::ifstream in(data / "settings.json");
        return nlohmann::json::parse(in);
    }

    fs::path data;
    fs::path assets;      // TILELEAP_ASSETS_DIR for the run, when set
    fs::path stderrFile;  // where the run's terminal output goes, when set
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
