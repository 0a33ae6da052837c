// The real program, run twice on one data folder: progress survives a restart, and a killed run leaves a
// settings file that parses.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
