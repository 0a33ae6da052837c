#pragma once
// The simulator's eye on the racers of one race. After every frame it notes where each racer's hips are and when
// they last moved, and whether a position went bad (not finite); it counts each racer's launches. On demand it says
// what every racer is doing (RaceStallReport), and whether the race waits on nobody but the player. It also tallies
// each racer's traps, falls and place at the finish (RacerTally) for the simulator's report.
//
//   RaceWatch watch;                       // declared before the scene: the racers' channels call into it
//   watch.Attach(*level, Time::time());    // when the level arrives
//   every frame:  app.RunFrames(1);  watch.Frame(Time::time());
//   at the end:   if (watch.StillSeconds(now) > 20) report(watch.Describe(now));
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/RaceStallReport.h"
#include "game/RacerTally.h"

class RaceWatch {
public:
    // A racer moves when its hips get more than kMoveDistance from where they were, within kMoveWindow: more than
    // a ragdoll's breathing on its drives, less than any step of a move. A body that only creeps (a few mm a second,
    // as a crouching racer does) does not move, however long it creeps.
    static constexpr float kMoveDistance = 0.05f;  // m
    static constexpr float kMoveWindow = 1.0f;     // s

    RaceWatch() = default;
    RaceWatch(const RaceWatch&) = delete;
    RaceWatch& operator=(const RaceWatch&) = delete;

    // Takes the racers of `level`, once per race: the player's racer first, then the opponents in the level's order.
    void Attach(engine::GameObject& level, float now);
    // Notes the racers' hips after a frame; allocates nothing.
    void Frame(float now);

    // s since the last time any racer moved; 0 before Attach.
    float StillSeconds(float now) const;
    // Some racer's hips held a position that was not finite.
    bool sawBadPosition() const { return sawBadPosition_; }
    // Launches of the player's racer so far.
    int playerLaunches() const;
    // The player's racer waits for the finger (ready for a drag, or trapped and waiting for taps) and every
    // opponent has finished or fallen: a still race that waits on its player, not a stalled one.
    bool WaitsOnPlayer() const;
    // The race waited on its player at `now`: its stillness counts from here.
    void RestartStillClock(float now) { lastMovedAt_ = now; }

    // One entry per racer, in Attach's order.
    std::vector<RacerStall> Describe(float now) const;
    // What each racer did so far, in Attach's order.
    std::vector<RacerTally> Tallies() const;
    // The first racer into the finish ("player", "opponent 2"), or empty while nobody got there.
    std::string FirstToFinish() const;

private:
    struct Watched {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Transform> hips;
        std::string who;
        bool isPlayer = false;
        engine::Vector3 from{0};  // where the hips were at `fromAt`, at most kMoveWindow ago
        float fromAt = 0;         // s of game time
        float movedAt = 0;        // s of game time when the hips last moved
        int launches = 0;
        int trapCatches = 0;
        int finishPlace = 0;
        bool fell = false;
    };
    void Add(engine::GameObject& root, bool isPlayer, std::string who, float now);
    RacerActivity ActivityOf(const Watched& racer) const;

    std::vector<Watched> racers_;
    float lastMovedAt_ = 0;
    bool sawBadPosition_ = false;
    int finished_ = 0;  // racers into the finish so far
};
