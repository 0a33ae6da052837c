/*
 * Turns colliders and contact points into debug lines. AddColliders fetches the world's colliders,
 * picks a colour for each by its trigger flag and body, and hands it to AddCollider, which applies
 * the object's transform and adds the outline.
 */
#include "engine/devoverlay/PhysicsDebugLines.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsDebugLines::AddCollider(const Collider& collider, Color color, DebugLines& out) {
    const Transform& t = *collider.transform();
    const ColliderShape shape = collider.shape();
    const Vector3 scale = t.lossyScale(), s = glm::abs(scale);
    const Quaternion rotation = t.rotation();
    // As the world builds the Bullet shape: the centre scaled with the object, the size by its scale's magnitude.
    const Vector3 center = t.position() + rotation * (shape.center * scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // The pose holds only position and rotation; the scale goes into the size instead, so
            // it is not applied twice.
            const Matrix4 pose = glm::translate(Matrix4(1.0f), center) * glm::mat4_cast(rotation);
            out.AddWireBox(pose, Vector3(0.0f), glm::abs(shape.size) * s, color);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at
            // scale (1, -2, 3) is drawn at 1.5.
            out.AddWireSphere(center, rotation, std::abs(shape.radius) * std::max({s.x, s.y, s.z}), color);
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            // The two axes across the capsule's own set its radius, the larger one winning. For
            // axis 1 these are z and x, so radius 0.5 at scale (2, 1, 3) gives 1.5, while the
            // height follows y alone.
            const float radius = std::abs(shape.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            out.AddWireCapsule(center, rotation, axis, radius, std::abs(shape.height) * s[axis], color);
            break;
        }
    }
}

Color PhysicsDebugLines::ColorOf(const Collider& collider) const {
    // Tested before the body, so a trigger attached to a moving body still shows the trigger
    // colour.
    if (collider.isTrigger()) return colors.trigger;
    const Rigidbody* body = collider.attachedRigidbody();
    if (!body) return colors.staticCollider;
    return body->isKinematic() ? colors.kinematicCollider : colors.bodyCollider;
}

void PhysicsDebugLines::AddColliders(const PhysicsWorld& world, DebugLines& out) {
    world.GetColliders(colliders_);
    for (const Collider* collider : colliders_) AddCollider(*collider, ColorOf(*collider), out);
}

void PhysicsDebugLines::AddContacts(const PhysicsWorld& world, DebugLines& out) const {
    for (const ContactPoint& contact : world.contactPoints())
        out.AddContact(contact.point, contact.normal, kContactSize, kNormalLength, colors.contact);
}

}  // namespace engine
