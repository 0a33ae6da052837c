/*
 * Runs an opponent's charge as a small state machine. StartCharge resets the sweep and draws the
 * mode, Aiming moves the power each frame and tests the object the probe reports, and EndCharge
 * idles until OnPlayerStop schedules the next charge. Update publishes the current aim in
 * initialVelocity, lets WatchSweep track normal tiles and force a late jump, then applies the tag
 * and tile rules. Each release goes through Release, after the final aim has been written.
 */
#include "subsystems/aiming/AimingAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "subsystems/race/board/TileManager.h"

namespace {
float ValueOf(const Korvane::FloatVariable* variable) { return variable ? variable->Value() : 0.0f; }

// Offsets taken off the power of a tile release: a win aims short of the tile's far edge, a loss a little less so.
constexpr float kWinOffset = -2.0f;
constexpr float kLoseOffset = -1.0f;
}  // namespace

// Replaces the member's initial StartCharge, so the first charge waits for OnGamePlayStarted.
void AimingAI::Start() { _aimingStates = AimingStates::Waiting; }

void AimingAI::OnPlayerStop() {
    Invoke("StartCharge", ValueOf(enemyDelayAfterStop), &AimingAI::StartCharge);
}

void AimingAI::StartCharge() { _aimingStates = AimingStates::StartCharge; }

void AimingAI::OnGamePlayStarted(bool) {
    if (isGamePlayStarted && isGamePlayStarted->Value()) _aimingStates = AimingStates::StartCharge;
}

// A charge already scheduled by OnPlayerStop may still set the state, but Update returns early
// once this flag is set.
void AimingAI::OnReachedEnd() { reachedEnd = true; }

// At power 7 an offset of -2 gives (0, 5, 5).
engine::Vector3 AimingAI::AimWithOffset(float offset) const {
    const float p = _angleY + offset;
    return {0, std::fabs(p), p};
}

void AimingAI::Update() {
    if (!isGamePlayStarted || !isGamePlayStarted->Value() || reachedEnd) return;
    if (_aimingStates == AimingStates::StartCharge) {
        initialVelocity = engine::Vector3{0, 0, 0};
        _angleX = 0;
        _angleY = 0;
        inputDirection = engine::Vector3{0, -ValueOf(enemyAimSpeed), 0};
        startCharge.Raise();
        _aimingStates = AimingStates::Aiming;
        const float r = engine::Random::value();
        waitForClosistNormal = false;
        // At 50 percent a draw of 0.49 means win mode, and 0.5 means lose mode.
        isWin = r < enemySmartPercentage / 100.0f;
        framesAtSweepEnd = 0;
        normalRunStart = bestPower = -1;
    }
    if (_aimingStates != AimingStates::Aiming) return;

    // No frame-time factor: the sweep advances one step per frame.
    _angleY = std::clamp(_angleY - inputDirection.Value().y * ValueOf(aimingSpeed), 0.0f, maxZ);
    engine::Vector3 aim{0, std::fabs(_angleY), _angleY};
    initialVelocity = aim;

    engine::GameObject* target = currentObject.Value().Get();
    WatchSweep(target);
    // WatchSweep may just have jumped; going on could raise endCharge a second time.
    if (_aimingStates != AimingStates::Aiming) return;
    if (!target) return;
    // A turning piece triggers a release once; while it stays the remembered one, later charges
    // sweep past it.
    if (target->CompareTag("Turn") && currentTurn.Get() != target) {
        currentTurn = target;
        Release();
        return;
    }
    if ((target->CompareTag("Ground") || target->CompareTag("EndTrack")) && _angleY >= maxZ) {
        Release();
        return;
    }
    if (target->CompareTag("Target")) {
        Release();
        return;
    }
    if (!target->CompareTag("Tile")) return;
    const auto* tile = target->GetComponent<TileManager>();
    if (!tile) return;
    const bool release = isWin ? CheckForWin(*tile, aim) : CheckForLose(*tile, aim);
    if (!release) return;
    // Must precede Release, so that the shortened aim is in place when endCharge is raised.
    initialVelocity = aim;
    Release();
}

void AimingAI::WatchSweep(const engine::GameObject* target) {
    const auto* tile = target && target->CompareTag("Tile") ? target->GetComponent<TileManager>() : nullptr;
    if (tile && tile->myData.tileType == TileType::Normal && !tile->hasTrap) {
        if (normalRunStart < 0) normalRunStart = _angleY;
        // Middle of the run so far: normal from 3 to 4 gives 3.5. It outlives the run, as only the
        // start is reset below.
        bestPower = (normalRunStart + _angleY) * 0.5f;
    } else {
        normalRunStart = -1;
    }
    // A reversed sweep ends at zero, so the count starts afresh after the turn at full power.
    const bool atEnd = waitForClosistNormal ? _angleY <= 0.0f : _angleY >= maxZ;
    framesAtSweepEnd = atEnd ? framesAtSweepEnd + 1 : 0;
    // With the limit at 45, the jump comes on the 46th frame in a row at the end.
    if (framesAtSweepEnd <= sweepEndFrames) return;
    const float p = bestPower >= 0 ? bestPower : safePower;
    initialVelocity = engine::Vector3{0, std::fabs(p), p};
    ++fallbacks;
    Release();
}

void AimingAI::Release() {
    endCharge.Raise();
    _aimingStates = AimingStates::EndCharge;
}

bool AimingAI::CheckForWin(const TileManager& tile, engine::Vector3& aim) {
    const TileType type = tile.myData.tileType;
    const bool release = (waitForClosistNormal && type == TileType::Normal) || type == TileType::PositiveTeleport ||
                         (_angleY == maxZ && type == TileType::Normal);
    if (release) {
        aim = AimWithOffset(kWinOffset);
        _aimingStates = AimingStates::EndCharge;
        return true;
    }
    // The exact comparison works because the clamp in Update returns maxZ itself once the sweep
    // reaches it.
    if (_angleY == maxZ && type == TileType::NegativeTeleport) {
        // Full power would land on a step back: sweep down towards the closest normal tile instead.
        inputDirection = -inputDirection.Value();
        waitForClosistNormal = true;
    }
    return false;
}

bool AimingAI::CheckForLose(const TileManager& tile, engine::Vector3& aim) {
    const TileType type = tile.myData.tileType;
    // Tested before the trap rule, so on the way back a trapped normal tile takes the offset of
    // -2, not -1.
    if (waitForClosistNormal && type == TileType::Normal) {
        aim = AimWithOffset(kWinOffset);
        return true;
    }
    if (type == TileType::NegativeTeleport || tile.hasTrap) {
        aim = AimWithOffset(kLoseOffset);
        return true;
    }
    // Below full power other tiles are passed over, leaving the sweep to find a worse one.
    if (_angleY != maxZ) return false;
    if (type == TileType::PositiveTeleport) {
        // Full power would land on a step forward: sweep down towards the closest normal tile instead.
        inputDirection = -inputDirection.Value();
        waitForClosistNormal = true;
        return false;
    }
    if (type == TileType::Normal) {
        aim = AimWithOffset(kLoseOffset);
        return true;
    }
    return false;
}
