#include "subsystems/racer/RestSettler.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "subsystems/racer/RagdollManager.h"

void RestSettler::Start() {
    manager = GetComponent<RagdollManager>();
    if (manager)
        if (engine::Transform* h = manager->hip.Get()) hips = h->GetComponent<engine::Rigidbody>();
    std::vector<engine::Rigidbody*> all;
    gameObject()->GetComponentsInChildren(all);
    for (engine::Rigidbody* body : all)
        if (!body->isKinematic()) bodies.push_back(body);
}

void RestSettler::Update() {
    if (!manager || !hips) return;
    const float dt = engine::Time::deltaTime();
    sinceLaunch = manager->startFollow ? sinceLaunch + dt : 0.0f;
    const bool slow = glm::length(hips->velocity()) <= creepSpeed;
    if (!manager->waitingForStop()) {
        // A leap that has lasted too long and lies still on something its contacts do not count (another racer,
        // a prop) has landed all the same.
        crept = slow && manager->startFollow && sinceLaunch >= longestLeap ? crept + dt : 0.0f;
        if (crept >= creepTime) {
            manager->StartWaitingForStop();
            crept = 0;
        }
        return;
    }
    crept = slow ? crept + dt : 0.0f;
    if (crept >= creepTime || sinceLaunch >= longestLeap) StopBodies();
}

void RestSettler::StopBodies() {
    // Asleep rather than only stopped: the next physics step would give it back a little speed before the landing
    // rule looks again. The stand-up moves the body, which wakes it.
    for (engine::Rigidbody* body : bodies) body->Sleep();
    ++settled;
    crept = 0;
}
