/*
 * Rescales the body's velocity in each physics step whenever it exceeds currMaxVelocity. The
 * overrides change that limit only, while initialSpeedLimit keeps the value captured in Awake.
 */
#include "subsystems/racer/RigidbodyVelocityLimiter.h"
#include "engine/core/GameObject.h"

void RigidbodyVelocityLimiter::OnValidate() { rigidbody = GetComponent<engine::Rigidbody>(); }

void RigidbodyVelocityLimiter::Awake() {
    OnValidate();
    currMaxVelocity = maxVelocity;
    initialSpeedLimit = maxVelocity;
}

void RigidbodyVelocityLimiter::FixedUpdate() {
    engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    const engine::Vector3 v = body->velocity();
    const float speed = glm::length(v);
    // A velocity of (6, 0, 8) has speed 10; under a limit of 5 it becomes (3, 0, 4).
    if (speed > currMaxVelocity) body->SetVelocity(v * (currMaxVelocity / speed));
}

void RigidbodyVelocityLimiter::TemporarilyOverrideMaxVelocity(float newMax, float duration) {
    currMaxVelocity = newMax;
    // Otherwise the older restore would cut the new override short.
    if (tempVelocityRoutine != 0) StopCoroutine(tempVelocityRoutine);
    tempVelocityRoutine = StartCoroutine(RestoreAfter(duration));
}

void RigidbodyVelocityLimiter::OverrideMaxVelocity(float newMax) { currMaxVelocity = newMax; }

void RigidbodyVelocityLimiter::RestoreInitialLimit() { currMaxVelocity = initialSpeedLimit; }

engine::Routine RigidbodyVelocityLimiter::RestoreAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // Marks the routine as finished, so the next override does not try to stop it.
    tempVelocityRoutine = 0;
    RestoreInitialLimit();
}
