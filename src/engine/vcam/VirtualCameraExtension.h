#pragma once
// A component beside a VirtualCamera that the camera calls after each stage of its pipeline, so game code can
// adjust the state (lock an axis, clamp a height) without writing a whole camera.
#include "engine/core/Component.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class VirtualCamera;

class VirtualCameraExtension : public Component {
public:
    // `deltaTime` is negative when the camera has no previous frame to damp from (it just went live).
    virtual void PostPipelineStageCallback(VirtualCamera& vcam, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

}  // namespace engine
