#pragma once
// A ragdoll shaped like the racer's: 11 limbs (hips, spine, head, two-part arms and legs) joined by configurable
// joints with limits and drives. The limb table is plain data so that the physics benchmark can build the very same
// bodies directly in Bullet for comparison.
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace ragdoll {

struct Limb {
    const char* name;
    int parent;                // index of the limb it hangs from; -1 for the hips
    engine::Vector3 position;  // world position when the ragdoll stands at the origin
    engine::Vector3 size;      // box edges; a head is a ball of radius size.x
    engine::Vector3 anchor;    // where its joint sits, in the limb's own space
    bool ball = false;
};

inline constexpr std::array<Limb, 11> kLimbs{{
    {"Hips", -1, {0.0f, 1.0f, 0.0f}, {0.30f, 0.20f, 0.20f}, {0.0f, 0.0f, 0.0f}},
    {"Spine", 0, {0.0f, 1.30f, 0.0f}, {0.30f, 0.35f, 0.20f}, {0.0f, -0.175f, 0.0f}},
    {"Head", 1, {0.0f, 1.60f, 0.0f}, {0.12f, 0.12f, 0.12f}, {0.0f, -0.12f, 0.0f}, true},
    {"UpperArm.L", 1, {-0.31f, 1.40f, 0.0f}, {0.30f, 0.10f, 0.10f}, {0.15f, 0.0f, 0.0f}},
    {"LowerArm.L", 3, {-0.61f, 1.40f, 0.0f}, {0.28f, 0.08f, 0.08f}, {0.14f, 0.0f, 0.0f}},
    {"UpperArm.R", 1, {0.31f, 1.40f, 0.0f}, {0.30f, 0.10f, 0.10f}, {-0.15f, 0.0f, 0.0f}},
    {"LowerArm.R", 5, {0.61f, 1.40f, 0.0f}, {0.28f, 0.08f, 0.08f}, {-0.14f, 0.0f, 0.0f}},
    {"UpperLeg.L", 0, {-0.09f, 0.70f, 0.0f}, {0.12f, 0.40f, 0.12f}, {0.0f, 0.20f, 0.0f}},
    {"LowerLeg.L", 7, {-0.09f, 0.29f, 0.0f}, {0.10f, 0.40f, 0.10f}, {0.0f, 0.20f, 0.0f}},
    {"UpperLeg.R", 0, {0.09f, 0.70f, 0.0f}, {0.12f, 0.40f, 0.12f}, {0.0f, 0.20f, 0.0f}},
    {"LowerLeg.R", 9, {0.09f, 0.29f, 0.0f}, {0.10f, 0.40f, 0.10f}, {0.0f, 0.20f, 0.0f}},
}};

// Degrees, about the joint's x axis (a range) and y / z (symmetric).
inline constexpr float kLowX = -40.0f, kHighX = 40.0f, kLimitY = 30.0f, kLimitZ = 30.0f;

struct Drives {
    float spring = 60.0f;  // N*m/rad
    float damper = 3.0f;   // N*m*s/rad
};

// Builds the ragdoll with its hips `offset` from the standing pose; limbs are nested transforms as in a rig.
// Returns the limbs in table order (index 0 is the hips).
inline std::vector<engine::GameObject*> Build(engine::Scene& scene, engine::Vector3 offset, Drives drives = {}) {
    using namespace engine;
    std::vector<GameObject*> limbs;
    for (const Limb& limb : kLimbs) {
        Transform* parent = limb.parent >= 0 ? limbs[static_cast<size_t>(limb.parent)]->transform() : nullptr;
        GameObject* go = scene.CreateGameObject(limb.name);
        go->transform()->SetPosition(limb.position + offset);
        if (parent) go->transform()->SetParent(parent, true);
        if (limb.ball)
            go->AddComponent<SphereCollider>()->SetRadius(limb.size.x);
        else
            go->AddComponent<BoxCollider>()->SetSize(limb.size);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.05f);
        if (parent) {
            auto* joint = go->AddComponent<ConfigurableJoint>();
            joint->anchor = limb.anchor;
            joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Limited;
            joint->lowAngularXLimit = kLowX;
            joint->highAngularXLimit = kHighX;
            joint->angularYLimit = kLimitY;
            joint->angularZLimit = kLimitZ;
            joint->angularXDrive = {drives.spring, drives.damper};
            joint->angularYZDrive = {drives.spring, drives.damper};
            joint->SetConnectedBody(parent->gameObject()->GetComponent<Rigidbody>());
        }
        limbs.push_back(go);
    }
    return limbs;
}

}  // namespace ragdoll
