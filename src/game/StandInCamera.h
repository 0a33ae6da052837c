#pragma once
// Until the camera rig lands: a camera that sits behind and above the level's "PlayerFollow" point and looks
// down the track, so a windowed game shows the level.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class StandInCamera : public engine::Component {
public:
    engine::Vector3 offset{0, 9, -9};  // from the follow point, in world units
    float lookAhead = 6;               // the camera looks this far beyond the follow point, along +z

    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> target_;
};
