/*
 * Checks which lines the engine's log lets through, how they are formatted, and that captures, the
 * terminal and the run's log file each get the right ones. Most tests write through Log and read
 * the lines back from a LogCapture, which records from its construction to its destruction. The
 * level is global, so the fixture resets it around each test. The file tests work in a temporary
 * folder, redirect stderr for a while, and read the results back once the log file is closed.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/log/LogFile.h"
#include "support/TempFolder.h"

namespace {

// Counts how often the log turns it into text, to show that filtered calls format nothing.
struct CountedArgument {
    // Static because the log may format a copy or a reference of the argument; either way the same
    // counter goes up. A test has to zero it first.
    static inline int formatted = 0;
};

}  // namespace

template <>
struct fmt::formatter<CountedArgument> : fmt::formatter<std::string_view> {
    // Parsing of the braces is inherited from the string_view formatter, and the base also writes
    // the word, so the only addition is the count.
    auto format(const CountedArgument&, fmt::format_context& context) const {
        ++CountedArgument::formatted;
        return fmt::formatter<std::string_view>::format("counted", context);
    }
};

namespace engine {
namespace {

// Every test starts from the default level and puts it back.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetLevel(LogLevel::Info); }
    void TearDown() override { Log::SetLevel(LogLevel::Info); }
};

TEST_F(LogTest, ACaptureRecordsEachLineWithItsLevelAndFormattedText) {
    LogCapture capture;
    Log::Info("racer {} landed on tile {}", "Red", 7);
    Log::Warning("low {:.2f}", 0.25);
    Log::Error("Missing references: {}", "EndPanelBehaviour");
    // Write() takes finished text, so braces in it are not placeholders. The same text given as a
    // format string would ask for an argument named stay.
    Log::Write(LogLevel::Info, "braces {stay} as written");

    ASSERT_EQ(capture.lines().size(), 4u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.lines()[0].text, "racer Red landed on tile 7");
    EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.lines()[1].text, "low 0.25");
    EXPECT_EQ(capture.lines()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.lines()[3].text, "braces {stay} as written");
    EXPECT_TRUE(capture.Contains("EndPanelBehaviour"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Missing references"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Missing references"));
    EXPECT_FALSE(capture.Contains("never written"));
    EXPECT_EQ(capture.Count(LogLevel::Info), 2);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(LogLevel::Debug), 0);
}

TEST_F(LogTest, ACaptureSeesOnlyLinesWrittenDuringItsLife) {
    Log::Info("before");
    LogCapture outer;
    {
        // Two captures can be alive at once and both get the line. Ending the inner one must not
        // stop the outer one, as the next line written checks.
        LogCapture inner;
        Log::Info("both");
    }
    Log::Info("outer only");
    EXPECT_FALSE(outer.Contains("before"));
    EXPECT_TRUE(outer.Contains("both"));
    EXPECT_TRUE(outer.Contains("outer only"));
    outer.Clear();
    EXPECT_TRUE(outer.lines().empty());
}

TEST_F(LogTest, TheLevelFiltersOutLinesBelowIt) {
    struct Case {
        LogLevel level;
        std::vector<LogLevel> kept;
    };
    const std::vector<Case> cases = {
        {LogLevel::Debug, {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}},
        {LogLevel::Info, {LogLevel::Info, LogLevel::Warning, LogLevel::Error}},
        {LogLevel::Warning, {LogLevel::Warning, LogLevel::Error}},
        {LogLevel::Error, {LogLevel::Error}},
        {LogLevel::Off, {}},
    };
    for (const Case& c : cases) {
        Log::SetLevel(c.level);
        // A fresh capture for each row, so that seen holds this level's lines only.
        LogCapture capture;
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        std::vector<LogLevel> seen;
        for (const LogLine& line : capture.lines()) seen.push_back(line.level);
        EXPECT_EQ(seen, c.kept) << "level " << LogLevelName(c.level);
    }
}

TEST_F(LogTest, AFilteredCallDoesNotFormatItsArguments) {
    CountedArgument::formatted = 0;
    Log::Debug("{}", CountedArgument{});
    EXPECT_EQ(CountedArgument::formatted, 0);
    // The same argument at a level that passes shows that the counter works, so the 0 above means
    // something. It also shows that the text is made just once.
    Log::Info("{}", CountedArgument{});
    EXPECT_EQ(CountedArgument::formatted, 1);
}

TEST_F(LogTest, LevelNamesFromTheCommandLineSetTheLevel) {
    struct Case {
        const char* name;
        LogLevel level;
    };
    const std::vector<Case> cases = {{"debug", LogLevel::Debug},
                                     {"info", LogLevel::Info},
                                     {"warning", LogLevel::Warning},
                                     {"error", LogLevel::Error},
                                     {"off", LogLevel::Off}};
    for (const Case& c : cases) {
        EXPECT_EQ(Log::SetLevelByName(c.name), std::nullopt) << c.name;
        EXPECT_EQ(Log::level(), c.level) << c.name;
        EXPECT_EQ(LogLevelName(c.level), c.name);
    }
}

TEST_F(LogTest, AnUnknownLevelNameIsRefusedWithAMessageAndKeepsTheLevel) {
    // A level other than the default, so that a refused name that fell back to Info would be
    // noticed. Names must match whole and in lower case: "INFO", "warn" and "info " with its
    // trailing space are all refused.
    Log::SetLevel(LogLevel::Warning);
    for (const char* name : {"verbose", "", "INFO", "warn", "info "}) {
        const std::optional<std::string> error = Log::SetLevelByName(name);
        ASSERT_TRUE(error.has_value()) << name;
        EXPECT_NE(error->find(std::string("'") + name + "'"), std::string::npos) << *error;
        EXPECT_NE(error->find("debug, info, warning, error or off"), std::string::npos) << *error;
        EXPECT_EQ(Log::level(), LogLevel::Warning);
    }
}

TEST_F(LogTest, LevelsAndLinesGivenThroughSpdlogDirectlyReachTheSameLog) {
    Log::Info("make sure the engine log exists");
    spdlog::set_level(spdlog::level::warn);
    EXPECT_EQ(Log::level(), LogLevel::Warning);
    LogCapture capture;
    spdlog::info("dropped");
    spdlog::error("kept {}", 1);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.lines()[0].text, "kept 1");
}


// Writes what the terminal would show to a file while it lives.
class StderrToFile {
public:
    // Descriptor 2 itself is redirected, so output that bypasses stdio is caught too. The flush
    // sends earlier text to the real terminal first, and saved_ keeps a copy of the old descriptor
    // for the destructor. The file stays open through descriptor 2 after fd is closed.
    explicit StderrToFile(const std::filesystem::path& file) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrToFile() {
        // Has to come before the descriptor is switched back, or text still buffered would go to
        // the terminal instead of the file.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LogTest, EveryLineGoesToTheRunsLogFileWhileTheTerminalShowsOnlyItsLevel) {
    namespace fs = std::filesystem;
    const test_support::TempFolder folder("log");
    // Leftovers of two runs: opening the log must move the first to the previous name, replacing
    // the second, and start a new file.
    std::ofstream(folder / kLogFileName) << "the last run\n";
    std::ofstream(folder / kPreviousLogFileName) << "the run before\n";

    Log::SetLevel(LogLevel::Warning);
    ASSERT_EQ(Log::OpenFile(folder), std::nullopt);
    // The file takes info lines that the terminal hides, yet the level reported must still be the
    // terminal's.
    EXPECT_EQ(Log::level(), LogLevel::Warning);
    {
        StderrToFile terminal(folder / "terminal.txt");
        Log::Info("hit");
        Log::Warning("careful");
    }
    Log::CloseFile();

    const std::string file = Slurp(folder / kLogFileName);
    EXPECT_NE(file.find("[info] hit"), std::string::npos) << file;
    EXPECT_NE(file.find("[warning] careful"), std::string::npos) << file;
    const std::string terminal = Slurp(folder / "terminal.txt");
    EXPECT_EQ(terminal.find("hit"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("careful"), std::string::npos) << terminal;
    EXPECT_EQ(Slurp(folder / kPreviousLogFileName), "the last run\n");
    // Removes the test's own file, so the listing shows that just two logs are kept and the oldest
    // is gone.
    fs::remove(folder / "terminal.txt");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{kLogFileName, kPreviousLogFileName}));
}

TEST_F(LogTest, ARunsLogFileStopsAtItsSizeWithOneLastLine) {
    const test_support::TempFolder folder("log-cap");
    std::string error;
    {
        auto sink = OpenLogFileSink(folder, error, 1000);
        ASSERT_TRUE(sink) << error;
        spdlog::logger logger("capped", sink);
        // The messages alone, with their line ends, come to 9890 bytes, far over the cap of 1000.
        // The limit of 1200 checked below leaves room for the closing line.
        for (int i = 0; i < 1000; ++i) logger.info("rot > {}", i);
        logger.flush();
    }
    const std::string file = Slurp(folder / kLogFileName);
    EXPECT_LT(file.size(), 1200u);
    EXPECT_NE(file.find("the log file is full"), std::string::npos);
}

}  // namespace
}  // namespace engine
