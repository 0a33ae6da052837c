/*
 * Times how long the hips stay put and hands a stuck racer back to the race. The channel callbacks
 * record the latest moment in doing, which decides whether idling is excused, how the racer is
 * freed and what the log says. Update measures against lastPlace and calls Free once still reaches
 * stallTime.
 */
#include "subsystems/race/rules/RaceWatchdog.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "subsystems/race/rules/PlayerManager.h"

void RaceWatchdog::OnLaunch() {
    doing = Doing::Leaping;
    inPhase = 0;
}

void RaceWatchdog::OnTurnBack() {
    doing = Doing::OnItsTurn;
    inPhase = 0;
}

void RaceWatchdog::OnTrapped() {
    doing = Doing::Trapped;
    inPhase = 0;
}

void RaceWatchdog::OnReachedEnd() { doing = Doing::Finished; }

void RaceWatchdog::Start() {
    if (const engine::Transform* h = hip.Get()) lastPlace = h->position();
}

void RaceWatchdog::Update() {
    const engine::Transform* h = hip.Get();
    if (!h || !h->gameObject()->activeInHierarchy() || doing == Doing::Finished) return;
    if (!isGamePlayStarted || !isGamePlayStarted->Value()) {
        // Time outside play does not count, and the resting place follows the hips, so play begins
        // with a fresh measure.
        still = 0;
        lastPlace = h->position();
        return;
    }
    const float dt = engine::Time::deltaTime();
    inPhase += dt;
    // lastPlace moves only when the limit is passed, so slow drift adds up: at 0.02 m a frame the
    // third frame reaches 0.06 m, beyond 0.05, and clears the timer.
    if (glm::distance(h->position(), lastPlace) > moveDistance) {
        lastPlace = h->position();
        still = 0;
        return;
    }
    const bool waitsOnThePlayer = isPlayersRacer && (doing == Doing::OnItsTurn || doing == Doing::Trapped);
    still = waitsOnThePlayer ? 0.0f : still + dt;
    if (still >= stallTime) Free();
}

const char* RaceWatchdog::Describe() const {
    switch (doing) {
        case Doing::Starting: return "it has not jumped since the start";
        case Doing::Leaping: return "its leap never ended";
        case Doing::OnItsTurn: return "its turn came and it did not jump";
        case Doing::Trapped: return "it was caught and never freed";
        case Doing::Finished: break;
    }
    return "it finished";
}

void RaceWatchdog::Free() {
    const engine::Vector3 at = lastPlace;
    engine::Log::Warning("{} has not moved for {:.0f} s at ({:.2f}, {:.2f}, {:.2f}): {} ({:.1f} s ago); it is freed",
                         gameObject()->name, still, at.x, at.y, at.z, Describe(), inPhase);
    ++freed;
    // Starting from zero gives the racer another full stallTime before the next attempt.
    still = 0;
    // A caught racer without a PlayerManager falls through to the plain turn-back.
    if (doing == Doing::Trapped)
        if (auto* rule = GetComponent<PlayerManager>()) {
            rule->FreeTrap();
            return;
        }
    playerStopped.Raise();
}
