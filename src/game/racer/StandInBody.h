#pragma once
// The stand-in racer's body: one upright capsule instead of a ragdoll. It keeps itself upright, and after a launch
// it waits for its first touch of the track and for rest, then hands over to the landing rule a second later.
// The ragdoll replaces this component whole.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class StandInBody : public engine::Component {
public:
    float restSpeed = 0.01f;     // m/s at or below which the body counts as come to rest
    float standUpDelay = 1.0f;   // s from rest to the landing rule

    // Throws the body with a world velocity (m/s); the next rest on the track ends the move.
    void Launch(engine::Vector3 velocity);
    // The racer's end of charge, answered here in place of the ragdoll: the Projectile on this object sets the
    // launch velocity, and the next rest on the track ends the move.
    void StartProject();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void FixedUpdate() override;
    void Update() override;

    bool waitingForRest() const { return waitUntilStop_; }

private:
    void HandOver();

    bool launched_ = false;
    bool waitUntilStop_ = false;
};
