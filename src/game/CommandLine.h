#pragma once
// The command line: tileleap [play|simulate|validate|replay] [options] [files]; the command word may come anywhere
// before the files (tileleap --levels 3 simulate).
#include <optional>
#include <string>
#include <vector>

enum class Command { Play, Simulate, Validate, Replay, Help, Version };

struct CommandLine {
    Command command = Command::Play;
    std::string logLevel = "warning";  // the terminal's level; the log file records info and up
    std::optional<uint32_t> seed;
    bool headless = false;
    int frames = -1;             // -1: run until the window closes
    std::string screenshotPath;  // write a picture after `frames` frames
    bool analytics = false;
    bool json = false;           // simulate: machine-readable output
    std::string levels;          // simulate: which levels, e.g. "1-5"
    bool autoplay = false;       // simulate, and play --headless or --screenshot
    int seeds = 0;               // simulate: run seeds per level; 0 when not given (one)
    bool randomInput = false;    // simulate: the random-input soak instead of the autopilot
    int races = 0;               // simulate --random-input: how many races; 0 when not given
    int jobs = 0;                // simulate: worker processes that play the races; 0 when not given (one)
    bool worker = false;         // simulate: be one of those workers (SimulateWorker.h), not a run of its own
    int level = 0;               // play: the level to start on by its number in the list (1 = the first); 0: saved
    bool printStartup = false;   // play: draw the first frame, print how long each start-up step took, and exit
    bool overlay = false;        // play: the development overlay shown from the start (development builds)
    bool gles = false;           // play: draw on OpenGL ES 3.0 (the phones' flavour) instead of desktop OpenGL
    std::string recordPath;      // play: write a recording of the race here
    bool window = false;         // replay: play the recording back in a window
    std::vector<std::string> files;  // validate; replay: the one recording
};

struct ParseResult {
    std::optional<CommandLine> commandLine;
    std::string error;  // set when commandLine is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
