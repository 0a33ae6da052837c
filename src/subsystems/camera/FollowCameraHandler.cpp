/*
 * Writes only the yaw of its object, from one of two sources: the direction to the aim point while
 * startFollowAim is set, otherwise restYaw_ easing towards the heading. An aim leaves restYaw_
 * untouched, which is how StopAim can bring the earlier view back.
 */
#include "subsystems/camera/FollowCameraHandler.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/vcam/VirtualCamera.h"

using engine::Vector3;

namespace {
// The turn from `from` to `to` the short way round, in degrees (-180, 180].
float ShortestTurn(float from, float to) {
    const float d = std::fmod(to - from, 360.0f);
    // From 350 to 10 degrees d is -340, which becomes a turn of +20.
    return d > 180 ? d - 360 : d <= -180 ? d + 360 : d;
}
}  // namespace

void FollowCameraHandler::OnStartAim() {
    startFollowAim = true;
    // Stays off after StopAim too, so the yaw holds during the flight until OnPlayerStopped or
    // FaceHeading.
    followHeading_ = false;
}

void FollowCameraHandler::StopAim() {
    startFollowAim = false;
    SetYaw(restYaw_);
    if (aimTransform) aimTransform->SetLocalPosition({0, 0, 0});
}

void FollowCameraHandler::OnPlayerStopped() { followHeading_ = true; }

void FollowCameraHandler::FaceHeading() {
    followHeading_ = true;
    if (const engine::Transform* h = heading.Get()) {
        restYaw_ = h->eulerAngles().y;
        SetYaw(restYaw_);
    }
}

void FollowCameraHandler::Update() {
    if (startFollowAim) {
        if (!aimTransform) return;
        const Vector3 towards = aimTransform->position() - transform()->position();
        if (glm::dot(towards, towards) < 1e-12f) return;  // on top of the aim point there is no direction to face
        SetYaw(engine::QuaternionToEuler(engine::LookRotation(towards, engine::Vec3::up)).y);
        return;
    }
    const engine::Transform* h = heading.Get();
    if (!followHeading_ || !h) return;
    const float turn = ShortestTurn(restYaw_, h->eulerAngles().y);
    // restYaw_ may run past 360 as turns add up; ShortestTurn wraps the difference, so that does
    // no harm.
    restYaw_ += turn * engine::DampingFactor(headingDamping, engine::Time::deltaTime());
    SetYaw(restYaw_);
}

void FollowCameraHandler::SetYaw(float yaw) {
    const Vector3 euler = transform()->eulerAngles();
    transform()->SetEulerAngles({euler.x, yaw, euler.z});
}
