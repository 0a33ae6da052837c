/*
 * Splits the time since the process began into named steps that follow one another without gaps.
 * ProcessStart gives the starting point, and each Mark charges the time since the previous mark to
 * a step and moves last_ on. The steps therefore add up to TotalMs, and time after the last mark
 * is in neither. Notes stay apart from the timing.
 */
#include "engine/app/StartupTimeline.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

namespace {

// Field 22 of /proc/self/stat: the process's start in clock ticks after boot. The command name (field 2) may
// hold spaces and parentheses, so the fields are counted from its closing parenthesis.
bool ReadStartTicks(unsigned long long& outTicks) {
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last parenthesis, since the name itself may contain one.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The first field after the name is number 3, so this skips 19 fields and leaves field 22
    // next.
    for (int number = 3; number < 22; ++number)
        if (!(fields >> field)) return false;
    return static_cast<bool>(fields >> outTicks);
}

}  // namespace

StartupTimeline::Clock::time_point StartupTimeline::ProcessStart() {
    const Clock::time_point now = Clock::now();
    unsigned long long ticks = 0;
    timespec boot{};
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (!ReadStartTicks(ticks) || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
    // The kernel counts the start on the boot-time clock; the age it gives is carried over to the steady clock.
    const double sinceBoot = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
    // Up 5000.25 s with a start at tick 500000 and 100 ticks a second: 5000.25 - 5000 gives an age
    // of 0.25 s.
    const double age = sinceBoot - static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
    // An age below zero or above an hour is not believed, and timing starts from now instead.
    if (age < 0 || age > 3600) return now;
    return now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(age));
}

void StartupTimeline::Mark(std::string_view step, Clock::time_point now) {
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    // Searching a vector keeps the order of first marking: a step marked at 10 ms and later for 5
    // ms more keeps its place and reads 15.
    auto it = std::find_if(steps_.begin(), steps_.end(), [&](const Step& s) { return s.name == step; });
    if (it == steps_.end())
        steps_.push_back({std::string(step), ms});
    else
        it->ms += ms;
}

void StartupTimeline::Note(std::string_view name, double value) { notes_.emplace_back(std::string(name), value); }

double StartupTimeline::StepMs(std::string_view step) const {
    for (const Step& s : steps_)
        if (s.name == step) return s.ms;
    return 0;
}

double StartupTimeline::TotalMs() const { return std::chrono::duration<double, std::milli>(last_ - start_).count(); }

std::string StartupTimeline::Report() const {
    std::string out;
    char line[160];
    for (const Step& s : steps_) {
        std::snprintf(line, sizeof line, "%s_ms=%.1f\n", s.name.c_str(), s.ms);
        out += line;
    }
    std::snprintf(line, sizeof line, "total_ms=%.1f\n", TotalMs());
    out += line;
    for (const auto& [name, value] : notes_) {
        std::snprintf(line, sizeof line, "%s=%g\n", name.c_str(), value);
        out += line;
    }
    return out;
}

}  // namespace engine
