#pragma once
// Runs the built program (build/<preset>/tileleap) as a player would, on a data folder of its own, for the tests
// that need the real process: restarts, kills, the terminal's words, the pictures.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace program_test {

namespace fs = std::filesystem;

inline fs::path Binary() {
    const char* dir = std::getenv("TILELEAP_BINARY_DIR");
    return fs::path(dir ? dir : ".") / "tileleap";
}

inline std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProgramRun {
    fs::path program;     // the program to run; empty: the built one
    fs::path data;        // TILELEAP_DATA_DIR of every run
    fs::path assets;      // TILELEAP_ASSETS_DIR for the run, when set; else the run finds its own
    fs::path stderrFile;  // where the run's terminal output goes, when set
    fs::path stdoutFile;  // where its standard output goes, when set
    std::vector<std::pair<std::string, std::string>> environment;  // more variables for the run
    std::vector<std::string> unset;  // variables the run starts without (before `environment` is set)

    // Runs `tileleap args...`; returns the exit status (-1 when killed).
    int Run(std::vector<std::string> args, int killAfterMs = -1) const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("TILELEAP_DATA_DIR", data.c_str(), 1);
            if (!assets.empty())
                ::setenv("TILELEAP_ASSETS_DIR", assets.c_str(), 1);
            else
                ::unsetenv("TILELEAP_ASSETS_DIR");
            for (const std::string& name : unset) ::unsetenv(name.c_str());
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            const std::pair<const fs::path*, int> redirects[] = {{&stderrFile, 2}, {&stdoutFile, 1}};
            for (const auto& [file, stream] : redirects) {
                if (file->empty()) continue;
                const int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(fd, stream);
                ::close(fd);
            }
            std::vector<char*> argv;
            std::string path = (program.empty() ? Binary() : program).string();
            argv.push_back(path.data());
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(path.c_str(), argv.data());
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

    nlohmann::json Stored() const {
        std::ifstream in(data / "settings.json");
        return nlohmann::json::parse(in);
    }
};

}  // namespace program_test
