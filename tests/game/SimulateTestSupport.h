#pragma once
// What the simulator's tests share: a quiet log, and a race played frame by frame under a RaceWatch.
#include <functional>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/RaceWatch.h"
#include "game/SimulatedLevel.h"

// The racers' probes log every hit; keep the test output readable.
class QuietLog {
public:
    QuietLog() : previous_(engine::Log::level()) { engine::Log::SetLevel(engine::LogLevel::Warning); }
    ~QuietLog() { engine::Log::SetLevel(previous_); }

private:
    engine::LogLevel previous_;
};

// Lets `race` arrive with `watch` attached (and `prepare` run on the level), taps play in and runs `frames` frames,
// telling the watch after each. False when the level did not arrive.
inline bool RunWatched(SimulatedLevel& race, RaceWatch& watch, int frames,
                       const std::function<void(engine::GameObject& level)>& prepare = {},
                       const std::function<void()>& beforeFrame = {}) {
    race.onArrival = [&](engine::GameObject& level) {
        watch.Attach(level, engine::Time::time());
        if (prepare) prepare(level);
    };
    if (!race.WaitForArrival()) return false;
    race.QueueStartTap();
    for (int frame = 0; frame < frames && !race.ended(); ++frame) {
        if (beforeFrame) beforeFrame();
        race.RunFrame();
        watch.Frame(engine::Time::time());
    }
    return true;
}
