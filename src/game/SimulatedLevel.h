#pragma once
// One shipped level played headless in an engine of its own, as the simulator plays every race: built for it and
// taken down after it, with progress in memory and the random source seeded for it, so that a race gives the same
// result alone as in a longer run and the player's saved progress is never opened. It keeps the moments of the
// race from the game's channels: the level's arrival, the start of play and the verdict.
//
//   SimulatedLevel race(number, seed);
//   race.onArrival = [&](engine::GameObject& level) { ... };   // runs inside the level-loaded moment
//   if (!race.WaitForArrival()) return NotLoaded;
//   race.QueueStartTap();
//   while (!race.ended() && frames++ < budget) race.RunFrame();
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/HeadlessApp.h"
#include "game/SimulateReport.h"

class GameScene;
struct LevelFile;
namespace engine {
class GameObject;
class RenderSystem;
}  // namespace engine

class SimulatedLevel {
public:
    // `number` is the 1-based place in the level list; `seed` seeds the random source for this race alone.
    SimulatedLevel(int number, uint32_t seed);
    ~SimulatedLevel();
    SimulatedLevel(const SimulatedLevel&) = delete;
    SimulatedLevel& operator=(const SimulatedLevel&) = delete;

    // The level's file; null when it did not load or the list has no such place, and `missingReason` says which.
    const LevelFile* file() const { return file_; }
    std::string missingReason() const;

    // Called once, when the level has arrived in the scene, before any frame of it runs.
    std::function<void(engine::GameObject& level)> onArrival;
    // Runs frames until the level has arrived; false when it did not within a reasonable time.
    bool WaitForArrival();
    // Play starts on the first touch, as it does for a person: a tap a few frames after the arrival.
    void QueueStartTap();
    // One frame of 1/60 s.
    void RunFrame();

    GameScene& game() { return *game_; }
    engine::HeadlessApp& app() { return app_; }
    engine::GameObject* level() const;
    bool ended() const { return ended_; }
    // Play has started (the starting tap was taken).
    bool started() const { return started_; }
    // Win or lose once ended, timeout before.
    LevelOutcome outcome() const { return outcome_; }
    // s of game time from the start of play (the arrival, if play never started) to the verdict, or to now.
    float secondsPlayed() const;

private:
    // Progress in memory and the random source seeded, before anything of the engine exists.
    struct FreshStart {
        explicit FreshStart(uint32_t seed);
    };
    void Watch();

    FreshStart fresh_;
    engine::HeadlessApp app_;
    std::unique_ptr<engine::RenderSystem> render_;
    std::unique_ptr<GameScene> game_;
    const LevelFile* file_ = nullptr;
    bool inList_ = false;
    bool arrived_ = false;
    float arrivalTime_ = 0;
    bool started_ = false;
    float startTime_ = 0;
    bool ended_ = false;
    LevelOutcome outcome_ = LevelOutcome::Timeout;
    float endTime_ = 0;
};
