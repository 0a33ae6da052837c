#pragma once
// Ends a landing that would not end by itself. The landing rule waits for the hips to be still, but a ragdoll lying
// on a tile can keep creeping at a few cm/s for many seconds (its drives and its contacts trading small pushes),
// or rock on a seam or an edge, and the race would wait for it. So once the landed hips have stayed slow for a
// moment, or the leap has lasted longer than any real one (flight, bounces and roll), every body of the ragdoll is
// stopped where it lies; the stand-up and the hand-over then follow as for any landing. A leap that lies still on
// something that does not count as a landing (another racer, a prop) is taken as landed once it has lasted that
// long.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class RagdollManager;

class RestSettler : public engine::Component {
public:
    float creepSpeed = 0.3f;   // m/s of the hips at or under which the landed body only creeps
    float creepTime = 0.3f;    // s of creeping after which the body is stopped
    float longestLeap = 3.8f;  // s from the launch after which a landed body is stopped at any speed

    void Start() override;
    void Update() override;

    // Times this racer's body was stopped by the settler rather than coming to rest by itself.
    int settledCount() const { return settled; }

private:
    void StopBodies();

    RagdollManager* manager = nullptr;
    engine::Rigidbody* hips = nullptr;
    std::vector<engine::Rigidbody*> bodies;  // the ragdoll's moving bodies, collected once
    float sinceLaunch = 0;  // s since the launch, while the body is in its flight setting
    float crept = 0;   // s the hips have been slow without a break
    int settled = 0;
};
