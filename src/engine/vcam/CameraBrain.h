#pragma once
// Sits on the real camera's object and shows the live virtual camera of its scene: the enabled one with the
// highest priority (on a tie, the one enabled last). When the live camera changes it blends from what the camera
// showed to the new one over `defaultBlend` seconds; a change in the middle of a blend starts from the mid-blend
// view. Runs after all frame updates, so targets are where this frame left them.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
public:
    float defaultBlend = 2;  // seconds; 0 cuts
    Ease blendEase = Ease::InOutQuad;

    VirtualCamera* activeVirtualCamera() const { return live_.Get(); }
    bool isBlending() const { return blending_; }
    // What the real camera shows, as of the last update.
    const CameraState& outputState() const { return output_; }

    void LateUpdate() override;
    // One update with a given frame time (LateUpdate passes the frame's game time).
    void ManualUpdate(float deltaTime);

private:
    VirtualCamera* ChooseLive() const;
    void Apply();

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> blendFrom_;  // empty when blending from a frozen view
    CameraState fromState_;
    CameraState output_;
    float blendElapsed_ = 0;
    bool blending_ = false;
    bool hasOutput_ = false;
};

}  // namespace engine
