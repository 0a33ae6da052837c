#pragma once
// Turns its object (part of the camera set-up) to face the aim point while the player aims; only the yaw follows,
// so the view swings with the aim without tilting. Stopping puts the yaw back where it was before the aim and brings
// the aim point home.
//
// Outside an aim it keeps the view along the track: given a `heading` (the player's racer's body, which faces the
// way of the track once it stands), the yaw follows that body's yaw, damped, from each time the racer comes to rest
// until its next aim, so the view turns with the track after a turning piece. The body's turning while the player
// aims and while it flies is not followed.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class FollowCameraHandler : public engine::Component {
public:
    bool startFollowAim = false;
    engine::Transform* aimTransform = nullptr;  // the aim point to face
    engine::Ref<engine::Transform> heading;      // the body whose yaw is the track's way (none: the yaw stays)
    float headingDamping = 0.6f;                 // seconds to close 99% of a change of heading

    void OnStartAim();
    void StopAim();
    // The racer has come to rest: follow its heading again.
    void OnPlayerStopped();
    // Turns to the heading at once and follows it (a level's start, where the view cuts to the racer).
    void FaceHeading();
    void Update() override;

private:
    void SetYaw(float yaw);

    bool followHeading_ = false;
    float restYaw_ = 0;  // degrees: the yaw outside an aim
};
