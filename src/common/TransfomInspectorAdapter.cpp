/*
 * Moves and rotations go through Target(), then make a single setter call on the transform it
 * returns. The stored position begins at zero, so a reset to it before Start or SetStartPosition
 * has run sends the target to the origin.
 */
#include "common/TransfomInspectorAdapter.h"

#include "engine/core/Transform.h"

namespace Korvane {

engine::Transform& TransfomInspectorAdapter::Target() {
    // Checked on every call, so a target that is empty again later also falls back to this
    // component's own transform.
    if (!target) target = transform();
    return *target;
}

// Overwrites a position that SetStartPosition stored before Start ran.
void TransfomInspectorAdapter::Start() { _startPosition = Target().position(); }

void TransfomInspectorAdapter::SetStartPosition(engine::Vector3 position) { _startPosition = position; }
void TransfomInspectorAdapter::ResetStartPosition() { Target().SetPosition(_startPosition); }
// Under an unrotated, unscaled parent at x = 5, a stored x of 7 puts the target at world x = 12.
void TransfomInspectorAdapter::ResetStartLocalPosition() { Target().SetLocalPosition(_startPosition); }
void TransfomInspectorAdapter::ResetPosition() { Target().SetPosition(engine::Vec3::zero); }
void TransfomInspectorAdapter::ResetLocalPosition() { Target().SetLocalPosition(engine::Vec3::zero); }
void TransfomInspectorAdapter::MoveTo(engine::Vector3 destination) { Target().SetPosition(destination); }
void TransfomInspectorAdapter::MoveToLocal(engine::Vector3 destination) { Target().SetLocalPosition(destination); }
void TransfomInspectorAdapter::ResetRotation() { Target().SetRotation(engine::kIdentityRotation); }
void TransfomInspectorAdapter::ResetLocalRotation() { Target().SetLocalRotation(engine::kIdentityRotation); }
void TransfomInspectorAdapter::RotateTo(engine::Vector3 rotation) { Target().SetEulerAngles(rotation); }
void TransfomInspectorAdapter::RotateToLocal(engine::Vector3 rotation) { Target().SetLocalEulerAngles(rotation); }

}  // namespace Korvane
