#pragma once
// The launch: on the racer's hip body, sets the body's velocity to the world launch velocity times a factor.
// The racer body calls it when the racer jumps; it serves the player and the opponents alike.
#include "common/channels/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class Projectile : public engine::Component {
public:
    Korvane::Vector3ValueRef initialVelocity;  // m/s, the probe's world launch velocity
    float multiplayer = 1.0f;                  // the launch factor, applied to each component

    void Awake() override;
    void StartProject();

private:
    engine::Ref<engine::Rigidbody> rb;
};
