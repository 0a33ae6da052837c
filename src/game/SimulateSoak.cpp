#include "game/SimulateSoak.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/RaceWatch.h"
#include "game/RandomInputPlayer.h"
#include "game/Simulate.h"
#include "game/SimulateSeeds.h"
#include "game/SimulatedLevel.h"
#include "game/level/LevelFile.h"

namespace {

// Keeps the level pick apart from the other draws made from the race's seed.
constexpr uint32_t kLevelPickSalt = 0x1EAFu;
// s of stillness before the soak asks whether the race waits on its player (a question that costs a look at every
// racer's components, not worth asking while racers move).
constexpr float kAskWaitingAfter = 1.0f;

// Plays the race `race` holds with a random finger, from the arrival to the verdict, the budget's end or a stall.
void Play(SimulatedLevel& race, RaceWatch& watch, uint32_t seed, int framesPerRace, SoakRace& out) {
    race.onArrival = [&watch](engine::GameObject& level) { watch.Attach(level, engine::Time::time()); };
    if (!race.WaitForArrival()) {
        out.verdict = SoakVerdict::NotLoaded;
        return;
    }
    race.QueueStartTap();
    RandomInputPlayer player(seed, engine::Input::screenSize(), ButtonRects(race.app().engine().activeScene()));
    out.verdict = SoakVerdict::TimedOut;
    int played = 0;
    while (!race.ended() && played < framesPerRace) {
        player.Play(race.app().input());
        race.RunFrame();
        ++played;
        const float now = engine::Time::time();
        watch.Frame(now);
        if (watch.sawBadPosition()) {
            out.verdict = SoakVerdict::BadPosition;
            break;
        }
        if (watch.StillSeconds(now) > kAskWaitingAfter && watch.WaitsOnPlayer()) watch.RestartStillClock(now);
        if (watch.StillSeconds(now) >= kStallSeconds) {
            out.verdict = SoakVerdict::Stalled;
            break;
        }
    }
    if (race.ended()) out.verdict = SoakVerdict::Ended;
    LevelResult& r = out.level;
    r.outcome = race.outcome();
    r.frames = played;
    r.jumps = watch.playerLaunches();
    r.seconds = race.secondsPlayed();
    if (out.verdict != SoakVerdict::Ended) r.stalls = watch.Describe(engine::Time::time());
    out.drags = player.drags();
    out.taps = player.taps();
}

}  // namespace

SoakRace SoakOneRace(int race, uint32_t seed, const std::vector<int>& numbers, int framesPerRace) {
    SoakRace out;
    out.race = race;
    LevelResult& r = out.level;
    r.seed = seed;
    r.number = numbers.empty() ? 0 : numbers[MixBits(seed ^ kLevelPickSalt) % numbers.size()];
    r.id = LevelId(r.number);
    RaceWatch watch;  // outlives the scene, whose racers' channels call into it
    SimulatedLevel level(r.number, LevelSeed(seed, r.number));
    if (!level.file()) {
        r.name = level.missingReason();
        return out;
    }
    r.name = level.file()->name;
    Play(level, watch, seed, framesPerRace, out);
    return out;
}

int RunSoak(const SimulateOptions& options, uint32_t seed, const std::vector<int>& numbers, std::ostream& out,
            std::ostream& err) {
    SoakReport report;
    report.seed = seed;
    report.framesPerRace = options.framesPerLevel;
    for (int k = 1; k <= options.races; ++k) {
        report.races.push_back(SoakOneRace(k, seed + static_cast<uint32_t>(k - 1), numbers, options.framesPerLevel));
        const SoakRace& race = report.races.back();
        const bool worthALine = race.verdict != SoakVerdict::Ended && race.verdict != SoakVerdict::TimedOut;
        if (!options.json && worthALine) out << FormatSoakRaceLines(race) << std::endl;
    }
    if (options.json)
        out << SoakReportToJson(report).dump(2) << "\n";
    else
        out << FormatSoakSummary(report) << "\n";
    out.flush();
    const int failed = report.Count(SoakVerdict::Stalled) + report.Count(SoakVerdict::BadPosition) +
                       report.Count(SoakVerdict::NotLoaded);
    if (failed > 0) {
        err << "tileleap: simulate: " << failed << (failed == 1 ? " race" : " races")
            << " stalled, went bad or did not load\n";
        return 1;
    }
    return 0;
}
