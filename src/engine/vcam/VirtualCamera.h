#pragma once
// A virtual camera: one candidate view of the scene. It does not render; the CameraBrain on the real camera shows
// the live one (the highest priority; on a tie the one enabled last) and blends when the live one changes.
//
// Each frame the live camera runs its pipeline: Body (move towards the follow target plus `followOffset`, damped),
// Aim (turn towards the look-at target, damped), Noise (the NoiseChannel on the same object, if any), Finalize.
// Every VirtualCameraExtension on the same object is called after each stage. With a follow target the camera's
// own transform is moved to the result, and with a look-at target turned to it, so that a camera whose targets
// are taken away stays where it was. Damping smooths a target's motion; a change of target is a cut.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class NoiseChannel;

class VirtualCamera : public Component {
public:
    ~VirtualCamera() override { VirtualCamera::OnDisable(); }

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0, 0, 0};  // from the follow target, in world axes unless `offsetSpace` is set
    // When set, the offset turns with this transform's rotation (a rig object that swings the view round).
    Ref<Transform> offsetSpace;
    // Seconds the camera takes to close 99% of a sudden gap to where it should be; 0 snaps.
    float positionDamping = 0;
    float aimDamping = 0;
    float fieldOfView = 0;  // vertical degrees of this camera's lens; 0 leaves the real camera's alone

    const CameraState& state() const { return state_; }

    // Runs the pipeline. A negative `deltaTime` means "no previous frame": the camera goes straight to its goal.
    void UpdateCameraState(float deltaTime);

    // Cameras enabled in any scene, in the order they were enabled.
    static const std::vector<VirtualCamera*>& All() { return enabled_; }
    // Grows each time a camera is enabled; ties in priority go to the larger one.
    uint64_t activationOrder() const { return activationOrder_; }
    // The frame on which the pipeline last ran (-1: never).
    long lastUpdateFrame() const { return lastUpdateFrame_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void CallExtensions(CameraStage stage, float deltaTime);

    CameraState state_;
    long lastUpdateFrame_ = -1;
    uint64_t activationOrder_ = 0;
    ObjectId lastFollow_;  // the targets of the last update: a change of target is a cut
    ObjectId lastLookAt_;
    bool registered_ = false;

    static inline std::vector<VirtualCamera*> enabled_;
    static inline uint64_t nextActivation_ = 1;
};

// The share of a remaining gap closed in `deltaTime` seconds with `damping` seconds of damping
// (1 when damping is 0 or there is no previous frame). Two half frames close as much as one whole frame.
float DampingFactor(float damping, float deltaTime);

}  // namespace engine
