#pragma once
// The player's aiming: waits for the racer to be ready, starts a charge on a press, turns the racer's body and
// changes the launch power p (0..7) while the finger drags, and on release launches (end of charge) or, with too
// little power, cancels. Its output is the aim vector (0, p, p); the racer's probe turns it into a world velocity.
//
// A press made while the racer is still moving is kept while the finger stays down and starts the charge the
// moment the racer is ready; a press let go before that is refused out loud (pressRefused), never dropped
// unseen. Presses while the racer is held in a trap are the trap's taps and are left alone. A tap shorter than a
// frame (pressed and released in one) starts its charge in that frame and ends it in the next, as a plain tap does.
// A press is the player's from any device (PlayerPress: the pointer, Space, the gamepad's A); the arrow keys and the
// left stick reach the turn and the power through the same drag (InputManager).
#include "common/channels/ChannelRef.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "subsystems/aiming/AimingStates.h"

class AimingHandler : public engine::Component {
public:
    static constexpr float kStartPower = 5.0f;
    static constexpr float kMaxPower = 7.0f;
    static constexpr float kCancelLength = 0.5f;  // aim vector length at or below which a release cancels

    Korvane::ChannelRef startCharge;
    Korvane::ChannelRef endCharge;
    Korvane::ChannelRef cancelCharge;
    Korvane::ChannelRef aimReady;      // the racer is ready for the next press
    Korvane::ChannelRef pressRefused;  // a press made before the racer was ready ended before it was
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

    // The racer's move is over: ready for the next press (a charge under way is dropped silently), or straight
    // into the charge of a press kept since before.
    void OnPlayerStopped();
    void OnGamePlayStarted();
    // The racer is caught: until its move is over the presses are taps on the trap.
    void OnTrapped() {
        trapped_ = true;
        pressKept_ = false;
    }

    // True while a press would start a charge: the racer waits for its next move, no trap holds it and its race
    // is not over.
    bool canAim() const { return aimingStates == AimingStates::Waiting && !trapped_ && !raceOver_; }

    float angleX() const { return _angleX; }
    float angleY() const { return _angleY; }

private:
    void ChangeTrajectory();
    void ChangePosition();
    void ChangeRotation();
    void KeepEarlyPress();
    // The press of this frame was released in it too: a tap shorter than a frame.
    static bool TappedInThisFrame();

    bool pressKept_ = false;  // a press made while the racer could not aim, still held
    bool chargeReleased_ = false;  // the press that asked for the charge ended before the charge got under way
    bool trapped_ = false;
    bool raceBegun_ = false;
    bool raceOver_ = false;
    float _angleX = 0;  // yaw in degrees (trajectory and rotation modes), x offset (position mode)
    float _angleY = 0;  // power p (trajectory mode), z offset (position mode)
};
