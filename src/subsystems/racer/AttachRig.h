#pragma once
// Moves the bones of a prop (an accessory with its own bone hierarchy) onto the same-named bones of a character's
// skeleton before the first frame. Each moved bone is renamed "<prop>_<bone>" and sits at its new parent's origin
// with no rotation; the prop's drawn parts (transforms carrying a mesh renderer) stay where they are in the prop.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Korvane {

class AttachRig : public engine::Component {
public:
    // Scene data: the root of the skeleton that receives the bones, and the root of the prop's own hierarchy.
    void SetParentJoint(engine::Transform* parentJoint) { _parentJoint = parentJoint; }
    void SetProp(engine::Transform* prop) { _prop = prop; }

    void Start() override;

private:
    engine::Ref<engine::Transform> _parentJoint;
    engine::Ref<engine::Transform> _prop;
};

}  // namespace Korvane
