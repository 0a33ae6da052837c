#pragma once
// The player's aiming: waits for the racer to be ready, starts a charge on a press, turns the racer's body and
// changes the launch power p (0..7) while the finger drags, and on release launches (end of charge) or, with too
// little power, cancels. Its output is the aim vector (0, p, p); the racer's probe turns it into a world velocity.
#include "aiming/AimingStates.h"
#include "common/ChannelRef.h"
#include "common/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class AimingHandler : public engine::Component {
public:
    static constexpr float kStartPower = 5.0f;
    static constexpr float kMaxPower = 7.0f;
    static constexpr float kCancelLength = 0.5f;  // aim vector length at or below which a release cancels

    Korvane::ChannelRef startCharge;
    Korvane::ChannelRef endCharge;
    Korvane::ChannelRef cancelCharge;
    engine::Ref<engine::Transform> aimingStartPoint;  // moved by the position mode only
    engine::Ref<engine::Transform> body;              // its local yaw is the aiming direction
    Korvane::Vector2Variable* inputDirection = nullptr;
    Korvane::Vector3Variable* initialVelocity = nullptr;  // the aim vector (0, p, p)
    Korvane::FloatVariable* aimingSpeed = nullptr;        // power per unit of vertical displacement
    Korvane::FloatVariable* rotateSpeed = nullptr;        // degrees of yaw per unit of horizontal displacement
    bool usePosition = false;
    bool useTrajectory = false;
    bool useRotation = false;
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    AimingStates aimingStates = AimingStates::StartCharge;
    engine::Ref<engine::Transform> cross;  // scene data; not used

    void Update() override;

    // The racer's move is over: ready for the next press (a charge under way is dropped silently).
    void OnPlayerStopped();
    void OnGamePlayStarted();

    float angleX() const { return _angleX; }
    float angleY() const { return _angleY; }

private:
    void ChangeTrajectory();
    void ChangePosition();
    void ChangeRotation();

    float _angleX = 0;  // yaw in degrees (trajectory and rotation modes), x offset (position mode)
    float _angleY = 0;  // power p (trajectory mode), z offset (position mode)
};
