// The game's frame: the real game scene racing the shipped level with the most tiles, its ragdoll racers and the
// player's autopilot, headless on the null back end, for 60 s of game time frame by frame (one 0.02 s physics step
// per frame). Timed: the whole frame, the scene's physics step inside it, and the allocations of each frame. Then
// the same race beside a bare Bullet world of the same bodies (BareBulletMirror.h), stepped in lockstep, for what
// our physics layer costs over Bullet; and the frame with 6 and 8 racers. The render system's part of the frame (on
// the null back end: the culling that game logic reads, no draw lists) is timed on its own as render_submit. Last,
// every shipped level is simulated once in this process, as `tileleap simulate` plays them, for how many seconds
// of game time a second of this machine's time plays.
//
// Figures are over steady race frames: from kWarmUpSeconds after the starting tap to the end of the 60 s.
#include "support/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "BareBulletMirror.h"
#include "Figures.h"
#include "FirstFrame.h"
#include "GameRace.h"
#include "Samples.h"
#include "game/Simulate.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kRaceSeconds = 60.0f;
constexpr float kWarmUpSeconds = 3.0f;  // the first leaps, the first effects and pools filling up
constexpr int kRaceFrames = static_cast<int>(kRaceSeconds / bench::kFrameSeconds);
constexpr int kWarmUpFrames = static_cast<int>(kWarmUpSeconds / bench::kFrameSeconds);

double Micros(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

struct RaceFigures {
    bench::Samples frame, physics, frameLessPhysics, render, allocations, physicsAllocations, bare, gap;
    int bodies = 0, joints = 0, colliders = 0;
    bool ended = false;
};

// One race of `racers`; with `besideBare`, a bare Bullet world mirrors the scene's and steps after it each frame
// (that work lands inside the frame, so frame figures come from a race without it).
RaceFigures Race(int racers, bool besideBare) {
    RaceFigures out;
    bench::GameRace race({.racers = racers});
    bench::BareBulletMirror bare;
    bool sceneryIn = false;
    double physicsThisFrame = 0, bareThisFrame = 0, gapThisFrame = 0;
    long long stepAllocations = 0, physicsAllocationsThisFrame = 0;
    Clock::time_point stepStart;
    race.OnBeforePhysics([&] {
        if (besideBare && race.level()) {
            if (!bare.built()) bare.Build(race.scene(), race.world().settings());
            // The scenery around the track comes at the level-loaded moment, a frame after the level.
            if (race.arrived() && !sceneryIn) {
                bare.AddNewColliders(race.scene());
                sceneryIn = true;
            }
            bare.CopyFrom();
        }
        stepAllocations = counting::Allocations();
        stepStart = Clock::now();
    });
    race.OnAfterPhysics([&] {
        physicsThisFrame += Micros(stepStart, Clock::now());
        physicsAllocationsThisFrame += counting::Allocations() - stepAllocations;
        if (!besideBare || !bare.built()) return;
        const Clock::time_point start = Clock::now();
        bare.Step(bench::kFrameSeconds);
        bareThisFrame += Micros(start, Clock::now());
        gapThisFrame = bare.MeanGap();
    });
    if (!race.WaitForLevel()) {
        std::fprintf(stderr, "game: the level did not load\n");
        return out;
    }
    double renderThisFrame = 0;
    race.engine().onRender = [&renderThisFrame, render = race.engine().onRender] {
        const Clock::time_point start = Clock::now();
        if (render) render();
        renderThisFrame = Micros(start, Clock::now());
    };
    race.Start();
    for (auto* s : {&out.frame, &out.physics, &out.frameLessPhysics, &out.render, &out.allocations,
                    &out.physicsAllocations, &out.bare, &out.gap})
        s->values.reserve(kRaceFrames);
    int raceFrame = 0;
    for (int frame = 0; raceFrame < kRaceFrames; ++frame) {
        physicsThisFrame = bareThisFrame = 0;
        physicsAllocationsThisFrame = 0;
        race.FeedInput();  // the scripted fingers are the benchmark's, not the game's
        const long long allocationsBefore = counting::Allocations();
        const Clock::time_point start = Clock::now();
        race.Step();
        const double micros = Micros(start, Clock::now());
        const long long allocations = counting::Allocations() - allocationsBefore;
        if (race.ended()) break;  // won or lost before the 60 s: the figures say so
        if (!race.racing()) {
            if (frame > 600) break;  // the starting tap never started the race
            continue;
        }
        if (raceFrame++ < kWarmUpFrames) continue;
        out.frame.Add(micros);
        out.physics.Add(physicsThisFrame);
        out.frameLessPhysics.Add(micros - physicsThisFrame);
        out.render.Add(renderThisFrame);
        out.allocations.Add(static_cast<double>(allocations));
        out.physicsAllocations.Add(static_cast<double>(physicsAllocationsThisFrame));
        if (besideBare) {
            out.bare.Add(bareThisFrame);
            out.gap.Add(gapThisFrame);
        }
    }
    out.ended = race.ended();
    out.bodies = race.world().bodyCount();
    out.joints = race.world().jointCount();
    out.colliders = race.world().colliderCount();
    if (besideBare)
        std::printf("bare world: %d bodies, %d joints, %d colliders (the scene's world at the end: %d, %d, %d)\n",
                    bare.bodyCount(), bare.jointCount(), bare.colliderCount(), out.bodies, out.joints, out.colliders);
    return out;
}

void Describe(int racers, const RaceFigures& r) {
    const auto allocating = std::count_if(r.allocations.values.begin(), r.allocations.values.end(),
                                          [](double n) { return n > 0; });
    std::printf("%d racers: %zu steady frames, frame median %.1f us p99 %.1f us, physics median %.1f us, "
                "%ld frames allocating (at most %.0f in a frame, %.0f of them in the physics step)%s\n",
                racers, r.frame.values.size(), r.frame.Median(), r.frame.Percentile(0.99), r.physics.Median(),
                static_cast<long>(allocating), r.allocations.Max(), r.physicsAllocations.Max(),
                r.ended ? " (the race ended before 60 s)" : "");
}

// Every shipped level played once, each in an engine of its own, as the simulate command plays them: seconds of
// game time per second of wall time over the whole run.
double SimulateRealtimeFactor() {
    const int levels = static_cast<int>(LoadLevelCatalog(AssetsFolder() / "levels", nullptr).files.size());
    constexpr uint32_t kSeed = 9;
    double gameSeconds = 0;
    const Clock::time_point start = Clock::now();
    for (int number = 1; number <= levels; ++number) {
        const LevelResult result = SimulateLevel(number, kSeed, kDefaultFramesPerLevel);
        gameSeconds += result.frames / 60.0;  // the simulate command's frames are 1/60 s
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("simulate: %d levels, %.0f s of game time in %.2f s\n", levels, gameSeconds, wall);
    return wall > 0 ? gameSeconds / wall : 0.0;
}

}  // namespace

int main() {
    // The paired race goes first: the first race of a run is slower for reasons of its own (a cold processor and
    // caches), and its frame figures are not the ones quoted.
    const RaceFigures paired = Race(4, true);
    const RaceFigures four = Race(4, false);
    Describe(4, four);
    const double ours = paired.physics.Median();
    const double bareMedian = paired.bare.Median();
    std::printf("beside the bare world: our step median %.1f us, bare Bullet %.1f us; after a step from the same "
                "state the twin bodies lie %.2f mm apart (median of the per-step mean; p99 %.2f mm)\n",
                ours, bareMedian, 1e3 * paired.gap.Median(), 1e3 * paired.gap.Percentile(0.99));
    const RaceFigures six = Race(6, false);
    Describe(6, six);
    const RaceFigures eight = Race(8, false);
    Describe(8, eight);
    const double firstFrame = bench::FirstFrameMs();
    const double realtime = SimulateRealtimeFactor();
    // The budget's figures come last, in this order.
    bench::PrintFigures({
        {"physics_step_median_us", ours},
        {"bare_bullet_same_bodies_step_median_us", bareMedian},
        {"physics_ratio_vs_bare_bullet", bareMedian > 0 ? ours / bareMedian : 0.0},
        {"frame_median_us_6_racers", six.frame.Median()},
        {"frame_p99_us_6_racers", six.frame.Percentile(0.99)},
        {"frame_median_us_8_racers", eight.frame.Median()},
        {"frame_p99_us_8_racers", eight.frame.Percentile(0.99)},
        {"frame_median_us", four.frame.Median()},
        {"frame_p99_us", four.frame.Percentile(0.99)},
        {"frame_less_physics_median_us", four.frameLessPhysics.Median()},
        {"frame_less_physics_p99_us", four.frameLessPhysics.Percentile(0.99)},
        {"render_submit_median_us", four.render.Median()},
        {"allocs_per_frame_max", four.allocations.Max()},
        {"first_frame_ms", firstFrame},
        {"simulate_realtime_factor", realtime},
    });
    return four.frame.values.empty() ? 1 : 0;
}
