#pragma once
// How long each step of the game's start took, one step after another from the moment the process began. The
// start-up code marks the end of each step; `tileleap --print-startup` prints the breakdown and the log keeps it.
//
//   StartupTimeline startup(StartupTimeline::ProcessStart());
//   ... open the window ...     startup.Mark("window_gl");
//   ... first frame shown ...   startup.Mark("first_frame");
//   std::cout << startup.Report();   // window_gl_ms=41.2 ... first_frame_ms=30.1 total_ms=230.5
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class StartupTimeline {
public:
    using Clock = std::chrono::steady_clock;

    // When this process began, from the kernel's start time. The kernel keeps it in whole ticks (10 ms), so the
    // step from here to the first mark reads up to a tick long, never short. Now, when it cannot be read.
    static Clock::time_point ProcessStart();

    explicit StartupTimeline(Clock::time_point start = Clock::now()) : start_(start), last_(start) {}

    // Ends the step that has run since the last mark (or the start), at `now`, and names it. A name marked again
    // adds the new stretch to that step.
    void Mark(std::string_view step, Clock::time_point now = Clock::now());
    // A figure that is not a step, printed after the steps as name=value (e.g. art_from_cache=1).
    void Note(std::string_view name, double value);

    double StepMs(std::string_view step) const;  // 0 for a step never marked
    double TotalMs() const;                      // from the start to the last mark
    // One "name_ms=value" line per step in the order first marked, then "total_ms=value", then the notes.
    std::string Report() const;

private:
    struct Step {
        std::string name;
        double ms = 0;
    };
    Clock::time_point start_;
    Clock::time_point last_;
    std::vector<Step> steps_;
    std::vector<std::pair<std::string, double>> notes_;
};

}  // namespace engine
