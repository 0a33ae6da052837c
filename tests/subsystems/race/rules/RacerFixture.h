#pragma once
// A small ragdoll racer on the real Bullet world, built as a template so that every component wakes with its fields
// set (as the game's racers do):
//
//   Racer (PlayerManager, AnimationManager)                 at kRacerOrigin
//     Rig (trigger-recording Animator)
//     Ragdoll (RagdollManager)                              the ragdoll object
//       Root                                                its first child and `root`
//         Hips  (body, ConstantForce, Projectile, HipJoint, CopyLimb, joint -> Chest)
//           Leg.L, Leg.R  (joint -> Hips, CopyLimb)
//           Chest (body of 4 kg, no joint)
//             Arm.L, Arm.R  (joint -> Chest, CopyLimb; the shoulders)
//             Spare (inactive; a joint that is not part of the body)
//     Follow                                                the follow target
//     Animated (SkinnedMeshRenderer, off)                   the animated model; its bones are the CopyLimb targets
//
// Joint order is therefore Hips, Leg.L, Leg.R, Arm.L, Arm.R. Scene springs differ per joint (and, on two joints,
// between the X and the YZ drive) so that each restored value can be told apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "subsystems/aiming/Projectile.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/racer/AnimationManager.h"
#include "subsystems/racer/CopyLimb.h"
#include "subsystems/racer/HipJoint.h"
#include "subsystems/racer/RagdollManager.h"
#include "support/CountedChannel.h"
#include "support/Live.h"
#include "support/TriggerRecorder.h"

namespace racer_test {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr int kTrackLayer = 8;
constexpr float kFrame = 0.02f;  // one tick: one physics step
constexpr float kStandHeight = 0.397174f;
constexpr float kFlexability = 15.0f;      // N*m/rad
constexpr float kShoulderSpring = 7.0f;    // N*m/rad
constexpr float kFlightMass = 0.8f;        // kg
constexpr float kZOriginal = 2.0f;         // m
constexpr float kDamper = 5.0f;            // N*m*s/rad, every joint
constexpr float kChestMass = 4.0f;         // kg: with the upward push of 80 N the standing body still weighs
const Vector3 kRacerOrigin{0.0f, 0.5f, 0.0f};
const Vector3 kFollowLocal{0.0f, 1.5f, -2.0f};
const Vector3 kAnimatedLocal{0.0f, -0.5f, 0.0f};
const Vector3 kLaunch{0.0f, 3.0f, 2.0f};   // m/s, the probe's launch velocity
constexpr float kLaunchFactor = 4.0f;      // Projectile's factor: the hip alone is launched, the limbs follow

const std::vector<std::string> kTriggers = {"charge", "idle", "jump", "run", "injured", "cheer", "sitDown", "land"};

// One joint of the ragdoll as the scene gives it.
struct JointSpec {
    const char* name;
    float springX;
    float springYZ;
    bool shoulder;
};
// In joint order.
inline const std::vector<JointSpec> kJoints = {
    {"Hips", 310.0f, 300.0f, false}, {"Leg.L", 200.0f, 200.0f, false}, {"Leg.R", 180.0f, 210.0f, false},
    {"Arm.L", 120.0f, 120.0f, true}, {"Arm.R", 125.0f, 130.0f, true},
};
constexpr float kSpareSpring = 99.0f;

using test_support::Live;

using test_support::CountedChannel;

struct RacerOptions {
    Vector3 rootLocalPosition{0.0f, -0.05f, 0.0f};  // standing: the legs' soles 5 cm above y = 0
    Vector3 rootEuler{0.0f, 0.0f, 0.0f};            // degrees
    float hipsPush = 80.0f;                          // N up on the hips: the standing setting of the scene
};

// Lying on its back just above y = 0 with no push, so that the hips (with the chest) touch what lies below first.
inline RacerOptions Lying() { return {{0.0f, -0.35f, 0.0f}, {-90.0f, 0.0f, 0.0f}, 0.0f}; }

class RacerFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::ScriptedInput input;
    Korvane::FloatVariable shoulderSpring{kShoulderSpring};
    CountedChannel stopped;  // the racer's racer-stopped channel, raised by the landing rule

    // The racer's parts, filled by BuildRacer.
    GameObject* racer = nullptr;
    GameObject* ragdoll = nullptr;
    GameObject* root = nullptr;
    GameObject* hips = nullptr;
    GameObject* chest = nullptr;
    GameObject* spare = nullptr;
    GameObject* follow = nullptr;
    GameObject* animated = nullptr;
    engine::SkinnedMeshRenderer* animatedMesh = nullptr;
    engine::Animator* animator = nullptr;
    RagdollManager* manager = nullptr;
    PlayerManager* rule = nullptr;
    engine::Rigidbody* hipBody = nullptr;
    std::vector<GameObject*> jointObjects;  // in joint order

    RacerFixture() { input.Install(); }

    // A static slab whose top is at y = top, tagged and on the track layer.
    GameObject* AddSlab(const char* tag, float top = 0.0f, Vector3 size = {40.0f, 1.0f, 40.0f}, float z = 0.0f) {
        GameObject* go = scene.CreateGameObject(tag);
        go->SetTag(tag);
        go->SetLayer(kTrackLayer);
        go->transform()->SetPosition({0.0f, top - size.y * 0.5f, z});
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    void BuildRacer(const RacerOptions& options = {}) {
        const engine::Prefab racerTemplate{"Racer", [this, options](GameObject& r) { Build(r, options); }};
        scene.Instantiate(racerTemplate);
    }

    engine::ConfigurableJoint& JointOf(const std::string& name) const {
        for (GameObject* go : jointObjects)
            if (go->name == name) return Live(go->GetComponent<engine::ConfigurableJoint>());
        ADD_FAILURE() << "no joint " << name;
        std::abort();
    }
    GameObject& Limb(const std::string& name) const { return *JointOf(name).gameObject(); }
    Vector3 HipsPush() const { return Live(hips->GetComponent<engine::ConstantForce>()).force; }

    std::vector<std::string> SetTriggers() const { return test_support::SetTriggers(*animator, kTriggers); }
    void ClearTriggers() { test_support::ClearTriggers(*animator, kTriggers); }

    void Frame() { engine.Tick(kFrame); }
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Ticks until `done` holds (true) or `seconds` ran out (false).
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }

private:
    GameObject* AddLimb(const char* name, Transform* parent, Vector3 local, Vector3 size, float bodyMass = 1.0f) {
        GameObject* go = scene.CreateGameObject(name, parent);
        go->transform()->SetLocalPosition(local);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(bodyMass);
        body->SetDrag(3.0f);
        body->SetAngularDrag(3.0f);
        return go;
    }

    engine::ConfigurableJoint* AddJoint(GameObject& limb, GameObject& connected, Vector3 anchor, float springX,
                                        float springYZ) {
        auto* joint = limb.AddComponent<engine::ConfigurableJoint>();
        joint->anchor = anchor;
        joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
            engine::ConfigurableJointMotion::Limited;
        joint->lowAngularXLimit = -40.0f;
        joint->highAngularXLimit = 40.0f;
        joint->angularYLimit = 35.0f;
        joint->angularZLimit = 35.0f;
        joint->angularXDrive = {springX, kDamper};
        joint->angularYZDrive = {springYZ, kDamper};
        joint->SetConnectedBody(connected.GetComponent<engine::Rigidbody>());
        return joint;
    }

    // The animated bone a limb copies, under the animated model.
    void Follows(GameObject& limb, const char* bone) {
        GameObject* target = scene.CreateGameObject(bone, animated->transform());
        limb.AddComponent<CopyLimb>()->SetTargetLimb(target->transform());
    }

    const JointSpec& Spec(const char* name) const {
        for (const JointSpec& s : kJoints)
            if (std::string(s.name) == name) return s;
        std::abort();
    }

    void Build(GameObject& r, const RacerOptions& options) {
        racer = &r;
        r.transform()->SetPosition(kRacerOrigin);
        GameObject* rig = scene.CreateGameObject("Rig", r.transform());
        animator = rig->AddComponent<engine::Animator>();
        animator->SetController(test_support::TriggerRecorder(kTriggers, {"Walk"}));  // a set trigger stays set
        r.AddComponent<AnimationManager>()->animator = animator;

        follow = scene.CreateGameObject("Follow", r.transform());
        follow->transform()->SetLocalPosition(kFollowLocal);
        animated = scene.CreateGameObject("Animated", r.transform());
        animated->transform()->SetLocalPosition(kAnimatedLocal);
        animatedMesh = animated->AddComponent<engine::SkinnedMeshRenderer>();
        animatedMesh->SetEnabled(false);

        ragdoll = scene.CreateGameObject("Ragdoll", r.transform());
        root = scene.CreateGameObject("Root", ragdoll->transform());
        root->transform()->SetLocalPosition(options.rootLocalPosition);
        root->transform()->SetLocalEulerAngles(options.rootEuler);

        hips = AddLimb("Hips", root->transform(), {0, 0, 0}, {0.3f, 0.2f, 0.2f});
        hips->AddComponent<engine::ConstantForce>()->force = {0.0f, options.hipsPush, 0.0f};
        auto* launch = hips->AddComponent<Projectile>();
        launch->initialVelocity = kLaunch;
        launch->multiplayer = kLaunchFactor;
        hips->AddComponent<HipJoint>();
        GameObject* legL = AddLimb("Leg.L", hips->transform(), {-0.08f, -0.25f, 0}, {0.1f, 0.3f, 0.1f});
        GameObject* legR = AddLimb("Leg.R", hips->transform(), {0.08f, -0.25f, 0}, {0.1f, 0.3f, 0.1f});
        chest = AddLimb("Chest", hips->transform(), {0, 0.275f, 0}, {0.3f, 0.35f, 0.2f}, kChestMass);
        GameObject* armL = AddLimb("Arm.L", chest->transform(), {-0.3f, 0.1f, 0}, {0.3f, 0.1f, 0.1f});
        GameObject* armR = AddLimb("Arm.R", chest->transform(), {0.3f, 0.1f, 0}, {0.3f, 0.1f, 0.1f});
        spare = AddLimb("Spare", chest->transform(), {0, 0.3f, 0}, {0.1f, 0.1f, 0.1f});
        spare->SetActive(false);

        const auto joint = [this](GameObject& limb, GameObject& to, Vector3 anchor) {
            const JointSpec& s = Spec(limb.name.c_str());
            return AddJoint(limb, to, anchor, s.springX, s.springYZ);
        };
        joint(*hips, *chest, {0, 0.1f, 0});
        joint(*legL, *hips, {0, 0.15f, 0});
        joint(*legR, *hips, {0, 0.15f, 0});
        engine::ConfigurableJoint* shoulderL = joint(*armL, *chest, {0.15f, 0, 0});
        engine::ConfigurableJoint* shoulderR = joint(*armR, *chest, {-0.15f, 0, 0});
        AddJoint(*spare, *chest, {0, -0.05f, 0}, kSpareSpring, kSpareSpring);
        for (GameObject* limb : {hips, legL, legR, armL, armR}) Follows(*limb, limb->name.c_str());
        jointObjects = {hips, legL, legR, armL, armR};
        hipBody = hips->GetComponent<engine::Rigidbody>();

        rule = r.AddComponent<PlayerManager>();
        rule->playerStopped = stopped.get();
        rule->body = r.transform();
        rule->hip = hips->transform();
        rule->layer = engine::LayerMask::Of(kTrackLayer);

        manager = ragdoll->AddComponent<RagdollManager>();
        manager->hip = hips->transform();
        manager->follow = follow->transform();
        manager->zOriginal = kZOriginal;
        manager->flexability = kFlexability;
        manager->flexabilityVariable = &shoulderSpring;
        manager->mass = kFlightMass;
        manager->root = root->transform();
        manager->animatedObject = animated;
        manager->animatedMesh = animatedMesh;
        manager->shoulders = {shoulderL, shoulderR};
    }
};

}  // namespace racer_test
