/*
 * Each late update picks one enabled virtual camera of this object's scene, runs its pipeline and
 * writes the result to the transform and to the Camera beside it. ManualUpdate holds the whole
 * sequence: choose, start or drop a blend, update the cameras involved, mix, apply. output_ is
 * both what was last shown and the starting view of the next blend, so a change of camera must
 * copy it before the new result overwrites it.
 */
#include "engine/vcam/CameraBrain.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* vcam : VirtualCamera::All()) {
        if (&vcam->gameObject()->scene() != &gameObject()->scene() || !vcam->isActiveAndEnabled()) continue;
        if (!best || vcam->priority > best->priority ||
            (vcam->priority == best->priority && vcam->activationOrder() > best->activationOrder()))
            best = vcam;
    }
    return best;
}

void CameraBrain::LateUpdate() { ManualUpdate(Time::deltaTime()); }

void CameraBrain::ManualUpdate(float deltaTime) {
    VirtualCamera* next = ChooseLive();
    VirtualCamera* current = live_.Get();
    if (next != current) {
        // The first camera shown cuts, as there is no earlier output to blend from.
        if (next && hasOutput_ && defaultBlend > 0) {
            // From a camera still running, keep it running; from a blend, freeze the view it had reached.
            blendFrom_ = blending_ ? nullptr : current;
            fromState_ = output_;
            blendElapsed_ = 0;
            blending_ = true;
        } else {
            blending_ = false;
        }
        live_ = next;
    }
    // With no candidate the real camera is left alone and output_ survives, so the next camera to
    // appear blends from that last view.
    if (!next) return;

    next->UpdateCameraState(deltaTime);
    if (blending_) {
        blendElapsed_ += deltaTime;
        // A camera blended away from keeps moving until the blend ends; one switched off freezes where it was.
        VirtualCamera* from = blendFrom_.Get();
        if (from && from->isActiveAndEnabled()) {
            from->UpdateCameraState(deltaTime);
            fromState_ = from->state();
        }
        // Testing the elapsed time first also keeps a defaultBlend set to 0 in mid-blend from
        // being divided by.
        const float t = blendElapsed_ >= defaultBlend ? 1 : EvaluateEase(blendEase, blendElapsed_ / defaultBlend);
        output_ = BlendStates(fromState_, next->state(), t);
        if (t >= 1) blending_ = false;
    } else {
        output_ = next->state();
    }
    hasOutput_ = true;
    Apply();
}

void CameraBrain::Apply() {
    transform()->SetPositionAndRotation(output_.finalPosition(), glm::normalize(output_.finalOrientation()));
    if (output_.fieldOfView > 0)
        if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = output_.fieldOfView;
}

}  // namespace engine
