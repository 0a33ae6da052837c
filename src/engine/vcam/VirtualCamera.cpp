/*
 * Keeps the shared list of enabled cameras and computes one camera's state per update.
 * UpdateCameraState first decides whether last frame's state may be damped from, then fills state_
 * stage by stage, letting the extensions change it in between, so a later stage works on what the
 * earlier ones left. The raw pose goes back to the transform at the end.
 */
#include "engine/vcam/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/vcam/NoiseChannel.h"
#include "engine/vcam/VirtualCameraExtension.h"

namespace engine {

namespace {
constexpr float kRemainingAfterDamping = 0.01f;  // damping time is the time to close 99% of a gap
}  // namespace

// The gap left shrinks by powers of 0.01: with damping 1, half a second leaves 0.1 and closes 0.9,
// and a second half leaves 0.1 * 0.1 = 0.01.
float DampingFactor(float damping, float deltaTime) {
    if (damping <= 0 || deltaTime < 0) return 1;
    return 1 - std::pow(kRemainingAfterDamping, deltaTime / damping);
}

void VirtualCamera::OnEnable() {
    lastUpdateFrame_ = -1;  // a camera switched back on has nothing to damp from
    if (registered_) return;
    enabled_.push_back(this);
    registered_ = true;
    activationOrder_ = nextActivation_++;
}

void VirtualCamera::OnDisable() {
    // The destructor calls this again after an ordinary disable; without the guard, find would
    // return end() and erase would be undefined.
    if (!registered_) return;
    enabled_.erase(std::find(enabled_.begin(), enabled_.end(), this));
    registered_ = false;
}

void VirtualCamera::CallExtensions(CameraStage stage, float deltaTime) {
    for (const auto& component : gameObject()->components()) {
        auto* extension = dynamic_cast<VirtualCameraExtension*>(component.get());
        if (extension && extension->enabled())
            extension->PostPipelineStageCallback(*this, stage, state_, deltaTime);
    }
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    // Damping needs last frame's state; a camera that missed a frame starts afresh.
    const bool continues = lastUpdateFrame_ >= 0 && lastUpdateFrame_ + 1 >= Time::frameCount();
    // Extensions and noise receive this -1 too, not only the damping.
    if (!continues) deltaTime = -1;
    lastUpdateFrame_ = Time::frameCount();
    // A new target is a cut, not a glide across the level from wherever the old one was.
    const bool followKept = continues && follow.Id() == lastFollow_;
    const bool lookAtKept = continues && lookAt.Id() == lastLookAt_;
    lastFollow_ = follow.Id();
    lastLookAt_ = lookAt.Id();
    Transform* self = transform();
    const CameraState previous = state_;

    state_.positionCorrection = Vec3::zero;
    state_.orientationCorrection = kIdentityRotation;
    state_.fieldOfView = fieldOfView;

    if (Transform* target = follow.Get()) {
        const Transform* space = offsetSpace.Get();
        const Vector3 goal = target->position() + (space ? space->rotation() * followOffset : followOffset);
        // Starting at the goal makes the step zero, which is the cut.
        const Vector3 from = followKept ? previous.rawPosition : goal;
        state_.rawPosition = from + (goal - from) * DampingFactor(positionDamping, followKept ? deltaTime : -1);
    } else {
        state_.rawPosition = self->position();
    }
    CallExtensions(CameraStage::Body, deltaTime);

    state_.rawOrientation = self->rotation();
    if (Transform* target = lookAt.Get()) {
        const Vector3 direction = target->position() - state_.rawPosition;
        // Within a millionth of a unit the direction means nothing, so the last aim is kept, or
        // the transform's own rotation on a fresh start.
        if (glm::dot(direction, direction) > 1e-12f) {
            const Quaternion goal = LookRotation(direction, Vec3::up);
            const Quaternion from = lookAtKept ? previous.rawOrientation : goal;
            state_.rawOrientation =
                glm::normalize(glm::slerp(from, goal, DampingFactor(aimDamping, lookAtKept ? deltaTime : -1)));
        } else if (continues) {
            state_.rawOrientation = previous.rawOrientation;
        }
    }
    CallExtensions(CameraStage::Aim, deltaTime);

    if (auto* noise = GetComponent<NoiseChannel>(); noise && noise->enabled()) noise->Apply(state_, deltaTime);
    CallExtensions(CameraStage::Noise, deltaTime);

    CallExtensions(CameraStage::Finalize, deltaTime);

    // Corrections stay out of the transform, which is read as the raw pose once a target is gone;
    // otherwise shake would be baked into it.
    if (follow) self->SetPosition(state_.rawPosition);
    if (lookAt) self->SetRotation(state_.rawOrientation);
}

}  // namespace engine
