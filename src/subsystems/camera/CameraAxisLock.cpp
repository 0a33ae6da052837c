/*
 * Replaces the position in the camera state during the body stage, working it out afresh on each
 * call from `followX` and the virtual camera's transform.
 */
#include "subsystems/camera/CameraAxisLock.h"

#include "engine/core/Transform.h"
#include "engine/vcam/VirtualCamera.h"

void CameraAxisLock::PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage,
                                               engine::CameraState& state, float /*deltaTime*/) {
    if (stage != engine::CameraStage::Body || !followX) return;
    const engine::Vector3 forward = followX->forward();
    // A forward of almost no length has no direction to normalise, so the position is kept.
    if (glm::dot(forward, forward) < 1e-12f) return;
    const engine::Vector3 f = glm::normalize(forward);
    const float z = vcam.transform()->position().z;
    state.rawPosition = {f.x * z, psition.y, f.z * z};
}
