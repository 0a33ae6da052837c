#include "game/assembly/RacerBody.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/clips/HumanoidBones.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {
using engine::ConfigurableJointMotion;
using engine::GameObject;
using engine::Vector3;
namespace b = engine::bones;

enum class Shape { CapsuleX, CapsuleY, Ball };

// Degrees. x is the bend forward and back (a positive x swings a hanging limb backwards), y the twist along the
// bone, z the swing to the side; y and z are either way.
struct Limits {
    float lowX, highX, y, z;
};

struct Limb {
    const char* name;
    int parent;      // index in the table; -1 for the hips
    Vector3 centre;  // m from the hips' centre, standing
    Shape shape;
    float radius;    // m
    float length;    // m end to end, caps included (capsules)
    Vector3 joint;   // m from the hips' centre: where the limb turns against its parent (the rig's bone origin)
    Limits limits;
    JointTuning RagdollTuning::*tuning;
};

// A chunky toy-like figure, a little over a metre tall: short legs, a big torso and head.
constexpr std::array<Limb, kLimbCount> kLimbs{{
    {b::kHips, -1, {0, 0, 0}, Shape::CapsuleX, 0.13f, 0.34f, {0, 0, 0}, {0, 0, 0, 0}, &RagdollTuning::hips},
    {b::kSpine, 0, {0, 0.25f, 0}, Shape::CapsuleY, 0.155f, 0.40f, {0, 0.09f, 0}, {-30, 30, 25, 25},
     &RagdollTuning::spine},
    {b::kHead, 1, {0, 0.62f, 0}, Shape::Ball, 0.17f, 0, {0, 0.46f, 0}, {-40, 40, 40, 30}, &RagdollTuning::head},
    {b::kLeftUpperArm, 1, {-0.23f, 0.30f, 0}, Shape::CapsuleY, 0.055f, 0.20f, {-0.23f, 0.38f, 0},
     {-170, 70, 40, 170}, &RagdollTuning::upperArm},
    {b::kLeftLowerArm, 3, {-0.23f, 0.13f, 0}, Shape::CapsuleY, 0.05f, 0.19f, {-0.23f, 0.21f, 0}, {-150, 0, 5, 30},
     &RagdollTuning::lowerArm},
    {b::kRightUpperArm, 1, {0.23f, 0.30f, 0}, Shape::CapsuleY, 0.055f, 0.20f, {0.23f, 0.38f, 0},
     {-170, 70, 40, 170}, &RagdollTuning::upperArm},
    {b::kRightLowerArm, 5, {0.23f, 0.13f, 0}, Shape::CapsuleY, 0.05f, 0.19f, {0.23f, 0.21f, 0}, {-150, 0, 5, 30},
     &RagdollTuning::lowerArm},
    {b::kLeftUpperLeg, 0, {-0.085f, -0.12f, 0}, Shape::CapsuleY, 0.065f, 0.17f, {-0.085f, -0.06f, 0},
     {-110, 30, 20, 40}, &RagdollTuning::upperLeg},
    {b::kLeftLowerLeg, 7, {-0.085f, -0.225f, 0}, Shape::CapsuleY, 0.07f, 0.145f, {-0.085f, -0.17f, 0},
     {0, 140, 5, 5}, &RagdollTuning::lowerLeg},
    {b::kRightUpperLeg, 0, {0.085f, -0.12f, 0}, Shape::CapsuleY, 0.065f, 0.17f, {0.085f, -0.06f, 0},
     {-110, 30, 20, 40}, &RagdollTuning::upperLeg},
    {b::kRightLowerLeg, 9, {0.085f, -0.225f, 0}, Shape::CapsuleY, 0.07f, 0.145f, {0.085f, -0.17f, 0},
     {0, 140, 5, 5}, &RagdollTuning::lowerLeg},
}};

// The hips' collider is a block as wide as the hanging arms, as deep as the torso and reaching down to the knees:
// however a limp body folds up after a landing (kneeling, sitting, on its back, front or side) its hips touch what it
// lands on, which is what tells the body it has landed, and its flat faces let a lying body come to rest; a body
// standing on its feet keeps it 0.127 m clear of the ground. The arms and the lower legs pass through it.
constexpr Vector3 kHipsBlock{0.6f, 0.34f, 0.3f};  // m

constexpr int kHeadIndex = 2;
constexpr int kPassThroughHips[] = {3, 4, 5, 6, 8, 10};  // arms and lower legs
constexpr int kShoulders[] = {3, 5};

GameObject* Child(GameObject& parent, const char* name, Vector3 localPosition) {
    GameObject* go = parent.scene().CreateGameObject(name, parent.transform());
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

// The limb's rounded mesh, shared by every racer.
std::shared_ptr<engine::Mesh> MeshOf(const Limb& limb) {
    static std::array<std::shared_ptr<engine::Mesh>, kLimbCount> meshes;
    const size_t i = static_cast<size_t>(&limb - kLimbs.data());
    if (!meshes[i])
        meshes[i] = limb.shape == Shape::Ball ? engine::Meshes::Sphere(limb.radius, 18, 12)
                                              : engine::Meshes::Capsule(limb.radius, limb.length, 14, 4);
    return meshes[i];
}

// From the limb's centre to its mesh: capsules are made along y, the hips' lies along x.
engine::Matrix4 PartOffset(const Limb& limb, Vector3 fromBoneToCentre) {
    engine::Matrix4 m = glm::translate(engine::Matrix4(1.0f), fromBoneToCentre);
    if (limb.shape == Shape::CapsuleX) m = glm::rotate(m, glm::radians(90.0f), Vector3(0, 0, 1));
    return m;
}

// m: rounded limbs would otherwise rock and roll on a floor long after they have landed (averaged with the floor's 0).
constexpr float kLimbRollingFriction = 0.02f;

void AddCollider(GameObject& go, const Limb& limb) {
    if (limb.parent < 0) {
        go.AddComponent<engine::BoxCollider>()->SetSize(kHipsBlock);
        return;
    }
    if (limb.shape == Shape::Ball) {
        auto* ball = go.AddComponent<engine::SphereCollider>();
        ball->SetRadius(limb.radius);
        ball->SetRollingFriction(kLimbRollingFriction);
        return;
    }
    auto* capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(limb.radius);
    capsule->SetHeight(limb.length);
    capsule->SetDirection(limb.shape == Shape::CapsuleX ? 0 : 1);
    capsule->SetRollingFriction(kLimbRollingFriction);
}

void AddJoint(GameObject& go, const Limb& limb, const RagdollTuning& tuning, engine::Rigidbody* connected) {
    auto* joint = go.AddComponent<engine::ConfigurableJoint>();
    joint->anchor = limb.joint - limb.centre;
    const JointTuning drive = tuning.*(limb.tuning);
    joint->angularXDrive = {drive.spring, drive.damper};
    joint->angularYZDrive = {drive.spring, drive.damper};
    if (limb.parent < 0) {
        // The hips: free to fly, only turned towards the racer's facing.
        joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Free;
    } else {
        joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Limited;
        // The joint measures the parent against the limb, the opposite way round from the limb's own turn.
        joint->lowAngularXLimit = -limb.limits.highX;
        joint->highAngularXLimit = -limb.limits.lowX;
        joint->angularYLimit = limb.limits.y;
        joint->angularZLimit = limb.limits.z;
    }
    joint->SetConnectedBody(connected);
}
}  // namespace

engine::SkinnedMeshRenderer* AddFace(GameObject& host, engine::Transform* headBone, Vector3 headCentre,
                                     const RacerLook& look) {
    static const auto eye = engine::Meshes::Sphere(0.035f, 10, 8);
    static const auto mouth = engine::Meshes::Capsule(0.018f, 0.09f, 8, 2);
    auto* face = host.AddComponent<engine::SkinnedMeshRenderer>();
    face->SetSharedMaterial(look.face);
    const float r = kLimbs[kHeadIndex].radius;
    for (float side : {-1.0f, 1.0f})
        face->AddPart(eye, headBone,
                      glm::translate(engine::Matrix4(1.0f), headCentre + Vector3(side * 0.065f, 0.03f, r * 0.9f)));
    const engine::Matrix4 smile = glm::translate(engine::Matrix4(1.0f), headCentre + Vector3(0, -0.06f, r * 0.93f));
    face->AddPart(mouth, headBone, glm::rotate(smile, glm::radians(90.0f), Vector3(0, 0, 1)));
    return face;
}

Vector3 RigHeadCentre() { return kLimbs[kHeadIndex].centre - kLimbs[kHeadIndex].joint; }
float HeadRadius() { return kLimbs[kHeadIndex].radius; }

float FlightMassRatio(const RagdollTuning& tuning) {
    constexpr float kHipsMass = 1.0f;  // kg, in the air as on the ground
    return (kHipsMass + static_cast<float>(kLimbCount - 1) * tuning.mass) / kHipsMass;
}

RacerLook::RacerLook(engine::Color colour) {
    body = std::make_shared<engine::Material>(engine::Shaders::kLit, "RacerBody");
    body->SetColorMain(colour);
    body->SetFloat("_Glossiness", 0.7f);
    face = std::make_shared<engine::Material>(engine::Shaders::kLit, "RacerFace");
    face->SetColorMain({0.08f, 0.08f, 0.12f, 1});
    face->SetFloat("_Glossiness", 0.9f);
}

GameObject* RagdollParts::Limb(const char* boneName) const {
    for (size_t i = 0; i < kLimbs.size(); ++i)
        if (std::strcmp(kLimbs[i].name, boneName) == 0) return limbs[i];
    return nullptr;
}

RagdollParts BuildRagdoll(GameObject& ragdoll, const RagdollTuning& tuning, const RacerLook& look) {
    RagdollParts parts;
    auto* anchor = ragdoll.AddComponent<engine::Rigidbody>();
    anchor->SetIsKinematic(true);
    parts.skin = ragdoll.AddComponent<engine::SkinnedMeshRenderer>();
    parts.skin->SetSharedMaterial(look.body);

    for (size_t i = 0; i < kLimbs.size(); ++i) {
        const Limb& limb = kLimbs[i];
        GameObject* parent = limb.parent < 0 ? &ragdoll : parts.limbs[static_cast<size_t>(limb.parent)];
        const Vector3 parentCentre = limb.parent < 0 ? Vector3(0) : kLimbs[static_cast<size_t>(limb.parent)].centre;
        GameObject* go = Child(*parent, limb.name, limb.centre - parentCentre);
        AddCollider(*go, limb);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetDrag(3.0f);
        body->SetAngularDrag(3.0f);
        body->SetMaxAngularVelocity(20.0f);
        AddJoint(*go, limb, tuning, limb.parent < 0 ? anchor : parent->GetComponent<engine::Rigidbody>());
        parts.skin->AddPart(MeshOf(limb), go->transform(), PartOffset(limb, Vector3(0)));
        parts.limbs[i] = go;
    }
    auto* hipsBody = parts.hips()->GetComponent<engine::Rigidbody>();
    for (int limb : kPassThroughHips)
        hipsBody->IgnoreCollision(*parts.limbs[static_cast<size_t>(limb)]->GetComponent<engine::Rigidbody>());
    AddFace(*parts.limbs[kHeadIndex], parts.limbs[kHeadIndex]->transform(), Vector3(0), look);
    for (int s : kShoulders)
        parts.shoulders.push_back(parts.limbs[static_cast<size_t>(s)]->GetComponent<engine::ConfigurableJoint>());
    return parts;
}

RigParts BuildRig(GameObject& rig, std::shared_ptr<const engine::AnimatorController> controller,
                  const RacerLook& look) {
    RigParts parts;
    parts.animator = rig.AddComponent<engine::Animator>();
    parts.animator->SetController(std::move(controller));
    parts.skin = rig.AddComponent<engine::SkinnedMeshRenderer>();
    parts.skin->SetSharedMaterial(look.body);
    std::array<GameObject*, kLimbCount> bones{};
    for (size_t i = 0; i < kLimbs.size(); ++i) {
        const Limb& limb = kLimbs[i];
        const bool isHips = limb.parent < 0;
        GameObject* parent = isHips ? &rig : bones[static_cast<size_t>(limb.parent)];
        const Vector3 from = isHips ? Vector3(0, -kHipsAboveSoles, 0) : kLimbs[static_cast<size_t>(limb.parent)].joint;
        bones[i] = Child(*parent, limb.name, limb.joint - from);
        parts.bones[i] = bones[i]->transform();
        parts.skin->AddPart(MeshOf(limb), parts.bones[i], PartOffset(limb, limb.centre - limb.joint));
    }
    parts.skin->SetEnabled(false);
    return parts;
}
