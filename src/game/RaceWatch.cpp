/*
 * Follows the racers of one race from two sources: events on their channels, which count launches,
 * traps, falls and finishes, and a look at their hips after each frame, which dates their last
 * movement. Attach fills the list and hooks up the events, so it comes before Frame and the
 * queries. The queries combine these notes with what DescribeRacer reads from the live components,
 * which is why they cope with a racer that has been destroyed meanwhile.
 */
#include "game/RaceWatch.h"

#include <algorithm>
#include <cmath>

#include "game/assembly/RacerChannels.h"
#include "subsystems/race/rules/PlayerManager.h"

namespace {
bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void RaceWatch::Attach(engine::GameObject& level, float now) {
    std::vector<PlayerManager*> rules;
    level.GetComponentsInChildren(rules);
    racers_.reserve(rules.size());  // the launch counters below hold places in this list
    lastMovedAt_ = now;
    // Two passes over the same list put the player first wherever it stands in the level, and
    // number the opponents from 1 in the order found.
    for (PlayerManager* rule : rules)
        if (rule->CompareTag("Player")) Add(*rule->gameObject(), true, "player", now);
    int opponent = 0;
    for (PlayerManager* rule : rules)
        if (!rule->CompareTag("Player")) Add(*rule->gameObject(), false, "opponent " + std::to_string(++opponent), now);
}

void RaceWatch::Add(engine::GameObject& root, bool isPlayer, std::string who, float now) {
    Watched& racer = racers_.emplace_back();
    racer.root = &root;
    racer.who = std::move(who);
    racer.isPlayer = isPlayer;
    racer.movedAt = now;
    racer.fromAt = now;
    if (const auto* rule = root.GetComponent<PlayerManager>()) racer.hips = rule->hip;
    if (const engine::Transform* hips = racer.hips.Get()) racer.from = hips->position();
    if (auto* channels = root.GetComponent<RacerChannels>()) {
        // The handlers keep an index and look the entry up again at each event. They also hold
        // this object's address, so the watch has to stay where it is while the channels can still
        // raise events.
        const size_t place = racers_.size() - 1;
        channels->endCharge.AddListener(channels, [this, place] { ++racers_[place].launches; });
        channels->OnGetTrapped.AddListener(channels, [this, place] { ++racers_[place].trapCatches; });
        channels->failDown.AddListener(channels, [this, place] { racers_[place].fell = true; });
        channels->onPlayerReachedEnd.AddListener(channels, [this, place] {
            // Place 0 means not finished. The test keeps a racer's first place if the event comes
            // again, and stops a repeat from using up a place that belongs to the next racer.
            if (racers_[place].finishPlace == 0) racers_[place].finishPlace = ++finished_;
        });
    }
}

void RaceWatch::Frame(float now) {
    for (Watched& racer : racers_) {
        const engine::Transform* hips = racer.hips.Get();
        if (!hips) continue;
        const engine::Vector3 at = hips->position();
        // A NaN must not become the reference point: each distance measured from it would compare
        // false, hiding real movement until the window restarts.
        if (!IsFinite(at)) {
            sawBadPosition_ = true;
            continue;
        }
        // The distance is taken from the reference point, not from the last frame. At 0.3 m/s the
        // hips pass 0.05 m after about 0.17 s and count as moved. At 0.005 m/s they cover 0.005 m
        // in the 1 s window, then the reference is renewed below without touching movedAt, so slow
        // steps never add up to a move.
        if (glm::length(at - racer.from) > kMoveDistance) {
            racer.movedAt = now;
            lastMovedAt_ = now;
        } else if (now - racer.fromAt < kMoveWindow) {
            continue;
        }
        racer.from = at;
        racer.fromAt = now;
    }
}

// Clamped so that a clock restarted at a later time than `now` gives 0 rather than a negative
// stillness.
float RaceWatch::StillSeconds(float now) const { return racers_.empty() ? 0.0f : std::max(0.0f, now - lastMovedAt_); }

int RaceWatch::playerLaunches() const {
    for (const Watched& racer : racers_)
        if (racer.isPlayer) return racer.launches;
    return 0;
}

RacerActivity RaceWatch::ActivityOf(const Watched& racer) const {
    const engine::GameObject* root = racer.root.Get();
    // A destroyed root counts as fallen, so an opponent removed from the scene does not keep
    // WaitsOnPlayer from being true.
    return root ? DescribeRacer(*root, racer.launches).activity : RacerActivity::Fallen;
}

bool RaceWatch::WaitsOnPlayer() const {
    if (racers_.empty()) return false;
    for (const Watched& racer : racers_) {
        const RacerActivity a = ActivityOf(racer);
        const bool waits = racer.isPlayer ? a == RacerActivity::WaitingForDrag || a == RacerActivity::Trapped
                                          : a == RacerActivity::Finished || a == RacerActivity::Fallen;
        if (!waits) return false;
    }
    return true;
}

std::vector<RacerStall> RaceWatch::Describe(float now) const {
    std::vector<RacerStall> stalls;
    for (const Watched& racer : racers_) {
        RacerStall& stall = stalls.emplace_back();
        stall.racer = racer.who;
        // Uses the racer's own time, not the shared clock, so RestartStillClock leaves it alone
        // and one racer may show 40 s while another has just moved.
        stall.stillSeconds = std::max(0.0f, now - racer.movedAt);
        if (const engine::Transform* hips = racer.hips.Get()) stall.position = hips->position();
        const engine::GameObject* root = racer.root.Get();
        if (!root) {
            stall.activity = RacerActivity::Fallen;
            stall.doing = "gone from the scene";
            continue;
        }
        if (const auto* rule = root->GetComponent<PlayerManager>()) stall.tile = rule->currentTileIndex;
        if (const engine::GameObject* below = StandingObjectBelow(*root)) {
            stall.belowTag = below->tag();
            stall.belowName = ObjectPath(*below);
        }
        RacerDoing doing = DescribeRacer(*root, racer.launches);
        stall.activity = doing.activity;
        stall.doing = std::move(doing.text);
    }
    return stalls;
}

std::vector<RacerTally> RaceWatch::Tallies() const {
    std::vector<RacerTally> tallies;
    tallies.reserve(racers_.size());
    for (const Watched& racer : racers_)
        tallies.push_back({racer.who, racer.launches, racer.trapCatches, racer.finishPlace, racer.fell});
    return tallies;
}

std::string RaceWatch::FirstToFinish() const {
    for (const Watched& racer : racers_)
        if (racer.finishPlace == 1) return racer.who;
    return {};
}
