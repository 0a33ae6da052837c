/*
 * Ties a collider to its scene's physics world and keeps its surface values. OnEnable joins the
 * world and OnDisable leaves it. A new trigger flag goes through ShapeChanged, which does nothing
 * outside a world, while the surface setters write straight into the state, if there is one, and
 * ask for no rebuild.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Of(*scene());
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
    world_ = nullptr;
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

namespace {
float Clamp01(const Collider& c, const char* field, float value) {
    if (std::isfinite(value) && value >= 0.0f && value <= 1.0f) return value;
    // Finite values go to the nearer end, so 1.7 gives 1 and -0.2 gives 0; NaN and the infinities
    // give 0.
    const float fixed = std::isfinite(value) ? std::fmin(std::fmax(value, 0.0f), 1.0f) : 0.0f;
    Log::Warning("{} on '{}': {} {} is outside 0..1; using {}", "Collider", c.gameObject()->name, field, value, fixed);
    return fixed;
}
}  // namespace

void Collider::SetFriction(float friction) {
    // Clamp01 never returns a negative, so once this is called the collider no longer follows the
    // world's default.
    friction_ = Clamp01(*this, "friction", friction);
    if (state_) state_->friction = friction_;
}

void Collider::SetRollingFriction(float lever) {
    rollingFriction_ = std::isfinite(lever) ? std::fmax(lever, 0.0f) : 0.0f;
    if (state_) state_->rollingFriction = rollingFriction_;
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = Clamp01(*this, "bounciness", bounciness);
    if (state_) state_->bounciness = bounciness_;
}

float Collider::friction() const {
    if (friction_ >= 0) return friction_;
    return world_ ? world_->settings().defaultFriction : PhysicsSettings{}.defaultFriction;
}

float Collider::bounciness() const {
    if (bounciness_ >= 0) return bounciness_;
    return world_ ? world_->settings().defaultBounciness : PhysicsSettings{}.defaultBounciness;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!state_) return nullptr;
    if (state_->dirty) {
        // Not resolved by the world yet: the nearest joined body above is what it will be.
        for (Transform* t = transform(); t; t = t->parent())
            if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
        return nullptr;
    }
    // Once the state is clean, the owner the world resolved is the answer, with no walk up the
    // parents.
    return state_->owner ? state_->owner->component : nullptr;
}

int Collider::layer() const { return gameObject()->layer(); }

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

float Collider::CheckedLength(const char* field, float value) const {
    if (std::isfinite(value) && value >= 0.0f) return value;
    // A negative length loses its sign, so -2 becomes 2; NaN and the infinities become 0.
    const float fixed = std::isfinite(value) ? std::fabs(value) : 0.0f;
    Log::Warning("Collider on '{}': {} {} must be a length of zero or more; using {}", gameObject()->name, field, value,
                 fixed);
    return fixed;
}

}  // namespace engine
