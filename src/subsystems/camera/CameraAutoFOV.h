#pragma once
// Keeps the horizontal view of a reference screen on every screen shape: when created, sets the main camera's
// vertical field of view so that its horizontal one matches `referenceVerticalFOV` at `referenceAspectRatio`.
#include "engine/core/Component.h"

class CameraAutoFOV : public engine::Component {
public:
    float referenceVerticalFOV = 60;       // degrees
    float referenceAspectRatio = 0.5625f;  // width / height: a 9:16 portrait screen

    void Awake() override;
};

// The vertical field of view (degrees) at `aspect` that shows the same width as `referenceVertical` at
// `referenceAspect`.
float FitVerticalFieldOfView(float referenceVertical, float referenceAspect, float aspect);
