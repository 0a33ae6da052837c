#pragma once
// Move, rotate and reset operations on a target transform, for scene wiring (buttons, callback lists) to call.
// The target defaults to this component's own transform; the start position is the target's world position before
// the first frame.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace Korvane {

class TransfomInspectorAdapter : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    void Start() override;

    void SetStartPosition(engine::Vector3 position);
    void ResetStartPosition();
    // The stored world position is used unchanged as a local position.
    void ResetStartLocalPosition();
    void ResetPosition();
    void ResetLocalPosition();
    void MoveTo(engine::Vector3 destination);
    void MoveToLocal(engine::Vector3 destination);
    void ResetRotation();
    void ResetLocalRotation();
    // Euler angles in degrees.
    void RotateTo(engine::Vector3 rotation);
    void RotateToLocal(engine::Vector3 rotation);

private:
    // Wiring may call an operation before the first frame: the target is filled then too.
    engine::Transform& Target();

    engine::Vector3 _startPosition{0, 0, 0};
};

}  // namespace Korvane
