#pragma once
// Caps the speed of the rigid body on its object every physics step (direction kept). The limit may be raised or
// lowered for a while: TemporarilyOverrideMaxVelocity holds a new limit for some seconds of real time, and a new
// call replaces the running one (its restore is cancelled).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"

class RigidbodyVelocityLimiter : public engine::Component {
public:
    float maxVelocity = 100;  // m/s, the normal limit

    // Finds the rigid body on this object; an editor calls it when a field is edited, scene data built in code may
    // call it after adding the body. Creation runs it too.
    void OnValidate();

    void TemporarilyOverrideMaxVelocity(float newMax, float duration);
    void OverrideMaxVelocity(float newMax);
    void RestoreInitialLimit();

    void Awake() override;
    void FixedUpdate() override;

    // The limit in force, m/s.
    float currentMaxVelocity() const { return currMaxVelocity; }

private:
    engine::Routine RestoreAfter(float seconds);

    engine::Ref<engine::Rigidbody> rigidbody;
    float currMaxVelocity = 100;
    float initialSpeedLimit = 100;
    uint64_t tempVelocityRoutine = 0;  // 0: none running
};
