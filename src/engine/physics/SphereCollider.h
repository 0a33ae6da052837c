#pragma once
// A ball of `radius` around `center`; a non-uniform scale uses its largest part.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    Vector3 center_{0.0f};
};

}  // namespace engine
