#pragma once
// A rig extension that pins its virtual camera to a line: along `followX`'s forward direction through the world
// origin, at the height `psition.y`, as far along the line as the virtual camera's own z. It rewrites the body
// stage only, so aiming and noise still act on top.
#include "engine/vcam/VirtualCameraExtension.h"

class CameraAxisLock : public engine::VirtualCameraExtension {
public:
    float m_XPosition = 0;  // kept for scene data; not read
    engine::Vector3 psition{0, 0, 0};  // only y is read: the camera's height
    engine::Transform* followX = nullptr;  // its forward fixes the camera's line

    void PostPipelineStageCallback(engine::VirtualCamera& vcam, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;
};
