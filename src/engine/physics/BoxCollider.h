#pragma once
// A box: `size` is the full edge lengths in the object's local space, `center` its middle.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);

    ColliderShape shape() const override;

private:
    Vector3 size_{1.0f};
    Vector3 center_{0.0f};
};

}  // namespace engine
