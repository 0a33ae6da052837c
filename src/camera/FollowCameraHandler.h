#pragma once
// Turns its object (part of the camera set-up) to face the aim point while the player aims; only the yaw follows,
// so the view swings with the aim without tilting. Stopping levels the yaw and brings the aim point home.
#include "engine/core/Component.h"

class FollowCameraHandler : public engine::Component {
public:
    bool startFollowAim = false;
    engine::Transform* aimTransform = nullptr;  // the aim point to face

    void OnStartAim();
    void StopAim();
    void Update() override;
};
