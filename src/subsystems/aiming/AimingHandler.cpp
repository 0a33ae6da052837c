/*
 * Runs one charge as a state machine and raises a channel at each outcome. Update handles the
 * press first, then lets a single mode apply the drag, so a state set in its first half is acted
 * on in the same frame. Nothing in Update leaves EndCharge: OnPlayerStopped or OnGamePlayStarted
 * must do that before another press can charge.
 */
#include "subsystems/aiming/AimingHandler.h"

#include <algorithm>
#include <cmath>

#include "common/PlayerPress.h"
#include "engine/log/Log.h"

namespace {
float ValueOf(const Korvane::FloatVariable* variable) { return variable ? variable->Value() : 0.0f; }
engine::Vector2 ValueOf(const Korvane::Vector2Variable* variable) {
    return variable ? variable->Value() : engine::Vector2{0, 0};
}
}  // namespace

void AimingHandler::Update() {
    if (!isGamePlayStarted || !isGamePlayStarted->Value()) return;
    // Also set here, so a race found already running counts as begun without a call to
    // OnGamePlayStarted.
    raceBegun_ = true;
    KeepEarlyPress();
    if (aimingStates == AimingStates::Waiting && PlayerPress::Down()) {
        aimingStates = AimingStates::StartCharge;
        // A tap shorter than a frame has already had its release, so it is remembered here and
        // ends the charge in the next Update.
        chargeReleased_ = TappedInThisFrame();
    } else if (aimingStates == AimingStates::Aiming && (PlayerPress::Up() || chargeReleased_)) {
        chargeReleased_ = false;
        // The aim of the previous frame is judged: the release frame does not change the power.
        const float length = initialVelocity ? glm::length(initialVelocity->Value()) : 0.0f;
        // The vector (0, p, p) has length p * 1.414, so a release cancels at p of about 0.35 or
        // less. An undragged tap keeps p = 5, length 7.07, and launches. Without initialVelocity
        // the length is 0 and every release cancels.
        if (length <= kCancelLength) {
            _angleX = 0;
            _angleY = kStartPower;
            aimingStates = AimingStates::Waiting;
            cancelCharge.Raise();
        } else {
            aimingStates = AimingStates::EndCharge;
            endCharge.Raise();
        }
    }
    // Trajectory wins over position, and position over rotation. Only the trajectory mode moves
    // StartCharge on to Aiming.
    if (useTrajectory)
        ChangeTrajectory();
    else if (usePosition)
        ChangePosition();
    else if (useRotation)
        ChangeRotation();
}

void AimingHandler::KeepEarlyPress() {
    if (aimingStates == AimingStates::EndCharge && !trapped_ && PlayerPress::Down()) pressKept_ = true;
    // A press that begins and ends within this frame is kept and refused in the same call.
    if (pressKept_ && !PlayerPress::Held()) {
        pressKept_ = false;
        pressRefused.Raise();
    }
}

bool AimingHandler::TappedInThisFrame() {
    return PlayerPress::Up() && !PlayerPress::Held();
}

void AimingHandler::OnPlayerStopped() {
    trapped_ = false;
    aimingStates = AimingStates::Waiting;
    // The two lines above have already met canAim's other conditions, so here it fails only when
    // the race is over.
    if (!canAim() || !isActiveAndEnabled()) return;  // switched off: something else aims for this racer
    if (pressKept_ && PlayerPress::Held()) {
        pressKept_ = false;
        chargeReleased_ = false;
        aimingStates = AimingStates::StartCharge;  // this frame's update starts the charge
        return;
    }
    aimReady.Raise();
}

void AimingHandler::OnGamePlayStarted() {
    // The flag's value tells a start from an end; a false before the race has begun is ignored.
    if (isGamePlayStarted && isGamePlayStarted->Value()) {
        raceBegun_ = true;
        aimingStates = AimingStates::StartCharge;
        chargeReleased_ = TappedInThisFrame();  // the starting tap, when it was shorter than a frame
    } else if (raceBegun_) {
        raceOver_ = true;  // won, lost or fallen: nothing more to aim at in this level
    }
}

void AimingHandler::ChangeTrajectory() {
    if (aimingStates == AimingStates::StartCharge) {
        startCharge.Raise();
        aimingStates = AimingStates::Aiming;
        if (initialVelocity) initialVelocity->SetValue({0, 0, 0});
        // A charge starts from the turn the body kept from the last one.
        _angleX = body ? body->localEulerAngles().y : 0.0f;
        _angleY = kStartPower;
    }
    if (aimingStates != AimingStates::Aiming) return;
    ChangeRotation();
    const float a = ValueOf(inputDirection).y;
    // From power 5, a drag of 0.05 at speed 10 gives 5.5; a drag of 0.3 would give 8 and stops at
    // 7.
    _angleY = std::clamp(_angleY + a * ValueOf(aimingSpeed), 0.0f, kMaxPower);
    engine::Log::Info("rot > ({:.1f}, {:.1f}, {:.1f})", 0.0f, a, 0.0f);
    if (initialVelocity) initialVelocity->SetValue({0, std::fabs(_angleY), _angleY});
}

void AimingHandler::ChangePosition() {
    const engine::Vector2 drag = ValueOf(inputDirection);
    _angleX += drag.x * ValueOf(aimingSpeed);
    _angleY += drag.y * ValueOf(aimingSpeed);
    if (aimingStartPoint) aimingStartPoint->SetLocalPosition({_angleX, 0, _angleY});
}

void AimingHandler::ChangeRotation() {
    // The yaw accumulates in _angleX and is not read back from the body, so it can run past 360 or
    // below 0.
    _angleX += ValueOf(inputDirection).x * ValueOf(rotateSpeed);
    if (!body) return;
    const engine::Vector3 euler = body->localEulerAngles();
    body->SetLocalEulerAngles({euler.x, _angleX, euler.z});
}
