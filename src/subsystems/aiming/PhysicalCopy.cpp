/*
 * Rebuilds an object tree in another scene, one object at a time. CopyPhysicalForm creates the
 * object, sets its pose, hands each component to CopyComponent and then calls itself for the
 * children with the new transform as parent. The source is only read.
 */
#include "subsystems/aiming/PhysicalCopy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

namespace {
using engine::GameObject;

// Holds the settings common to the three collider shapes, so each branch of CopyComponent sets
// only its own dimensions and then calls this.
void CopyMaterial(const engine::Collider& from, engine::Collider& to) {
    to.SetIsTrigger(from.isTrigger());
    to.SetFriction(from.friction());
    to.SetBounciness(from.bounciness());
    to.SetRollingFriction(from.rollingFriction());
    to.SetEnabled(from.enabled());
}

// The component's runtime type picks the branch. A type that matches none adds nothing to the
// copy, which is how behaviours are left out.
void CopyComponent(const engine::Component& from, GameObject& to) {
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&from)) {
        auto* c = to.AddComponent<engine::BoxCollider>();
        c->SetSize(box->size());
        c->SetCenter(box->center());
        CopyMaterial(*box, *c);
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&from)) {
        auto* c = to.AddComponent<engine::SphereCollider>();
        c->SetRadius(sphere->radius());
        c->SetCenter(sphere->center());
        CopyMaterial(*sphere, *c);
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&from)) {
        auto* c = to.AddComponent<engine::CapsuleCollider>();
        c->SetRadius(capsule->radius());
        c->SetHeight(capsule->height());
        c->SetDirection(capsule->direction());
        c->SetCenter(capsule->center());
        CopyMaterial(*capsule, *c);
    } else if (const auto* body = dynamic_cast<const engine::Rigidbody*>(&from)) {
        auto* b = to.AddComponent<engine::Rigidbody>();
        // Only settings are carried over; the source's current velocity is not, so the copy does
        // not take up its motion.
        b->SetMass(body->mass());
        b->SetDrag(body->drag());
        b->SetAngularDrag(body->angularDrag());
        b->SetMaxAngularVelocity(body->maxAngularVelocity());
        b->SetIsKinematic(body->isKinematic());
        b->SetUseGravity(body->useGravity());
        b->SetCollisionDetectionMode(body->collisionDetectionMode());
    } else if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&from)) {
        auto* r = to.AddComponent<engine::MeshRenderer>();
        r->mesh = mesh->mesh;
        r->SetSharedMaterial(mesh->sharedMaterial());
        r->SetEnabled(mesh->enabled());
    }
}
}  // namespace

GameObject* CopyPhysicalForm(const GameObject& source, engine::Scene& into, engine::Transform* parent) {
    GameObject* copy = into.CreateGameObject(source.name, parent);
    copy->SetTag(source.tag());
    copy->SetLayer(source.layer());
    const engine::Transform& from = *source.transform();
    engine::Transform& to = *copy->transform();
    // A child keeps its local pose because its parent was copied too. A root has lost its
    // ancestors, so their effect must go into its own pose: a source of scale 2 under a parent of
    // scale 3 becomes a root of scale 6.
    if (parent) {
        to.SetLocalPosition(from.localPosition());
        to.SetLocalRotation(from.localRotation());
        to.SetLocalScale(from.localScale());
    } else {
        to.SetPositionAndRotation(from.position(), from.rotation());
        to.SetLocalScale(from.lossyScale());
    }
    for (const auto& component : source.components()) CopyComponent(*component, *copy);
    // Passing the new transform as parent makes every level below the root take the local-pose
    // branch.
    for (const engine::Transform* child : from.children()) CopyPhysicalForm(*child->gameObject(), into, &to);
    // The object's own flag is copied, not the state inherited from its ancestors, so a child
    // switched off only through its parent keeps its own flag on. It is set last, once components
    // and children are in place.
    copy->SetActive(source.activeSelf());
    return copy;
}
