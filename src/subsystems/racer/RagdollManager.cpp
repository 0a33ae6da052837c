/*
 * Runs a ragdoll through flight, landing and standing. StartProject records the springs, softens
 * the joints and launches; a hip or foot contact then arms waitUntileStop; Update polls the hip's
 * speed and, once it is still, calls ResetJoints, which restores the springs and schedules
 * WaitUntilStand. Of the flags, startFollow spans launch to stand-up, standing spans stand-up to
 * the next launch, and waitUntileStop spans contact to stillness. Springs are matched to joints by
 * index, so the joint order must not change between a launch and the reset after it. OnWin sets
 * ifWin, which ends the polling.
 */
#include "subsystems/racer/RagdollManager.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tween/Tween.h"
#include "subsystems/aiming/Projectile.h"
#include "subsystems/racer/AnimationManager.h"
#include "subsystems/racer/CopyLimb.h"
#include "subsystems/racer/RacerListeners.h"

namespace {
constexpr float kStoppedSpeed = 0.01f;                    // m/s, at or below it the landed body is still
constexpr float kHandOverDelay = 1.0f;                    // s from the stand-up to the landing rule
constexpr float kFallRemovalDelay = 1.0f;                 // s from the fall to the body's removal
constexpr float kFlightAngularDrag = 0.05f;
constexpr float kFlightDrag = 0.0f;
constexpr float kStandingDrag = 3.0f;                     // linear and angular
constexpr float kHipsMass = 1.0f;                         // kg, in flight and standing; every limb stands at 1
constexpr float kVictoryJumpHeight = 1.0f;                // m
constexpr int kVictoryJumps = 1;
constexpr float kVictoryJumpTime = 1.0f;                  // s
constexpr float kVictoryTurnTime = 1.0f;                  // s
constexpr float kVictoryTurn = 180.0f;                    // degrees taken from the root's yaw

// Matched by exact object name: a renamed limb would get the ordinary limb mass in flight and lose
// its standing push.
bool IsHips(const engine::ConfigurableJoint& joint) { return joint.gameObject()->name == "Hips"; }

void SetSprings(engine::ConfigurableJoint& joint, float spring) {
    joint.angularXDrive.positionSpring = spring;
    joint.angularYZDrive.positionSpring = spring;
}

void SetPush(engine::ConfigurableJoint& joint, engine::Vector3 force) {
    if (auto* push = joint.GetComponent<engine::ConstantForce>()) push->force = force;
}

void SetLimbFollowing(engine::ConfigurableJoint& joint, bool on) {
    if (auto* copy = joint.GetComponent<CopyLimb>()) copy->SetEnabled(on);
}
}  // namespace

void RagdollManager::Awake() {
    if (engine::Transform* h = hip.Get()) _body = h->GetComponent<engine::Rigidbody>();
    ResetPosition();
    // Every launch collects the joints and keeps their springs: room for them now, so a launch allocates nothing.
    CollectJoints();
    allJointsData.reserve(joints.size());
}

void RagdollManager::CollectJoints() {
    joints.clear();
    gameObject()->GetComponentsInChildren(joints);
}

void RagdollManager::StartProject() {
    engine::Log::Info("AI StartProject");
    allJointsData.clear();
    hasJointsData = true;
    standing = false;
    CollectJoints();
    for (engine::ConfigurableJoint* joint : joints) {
        // Must be read before SetSprings below overwrites it with the flight value.
        allJointsData.push_back(joint->angularYZDrive.positionSpring);
        if (auto* body = joint->GetComponent<engine::Rigidbody>()) {
            if (IsHips(*joint)) {
                body->SetMass(kHipsMass);
                SetPush(*joint, engine::Vec3::zero);
            } else {
                body->SetMass(mass);
            }
            body->SetAngularDrag(kFlightAngularDrag);
            body->SetDrag(kFlightDrag);
        }
        SetLimbFollowing(*joint, false);
        SetSprings(*joint, flexability);
    }
    // Runs after the loop, because the loop has just given the shoulders the common flexability
    // value.
    if (flexabilityVariable)
        for (const engine::Ref<engine::ConfigurableJoint>& shoulder : shoulders)
            if (engine::ConfigurableJoint* joint = shoulder.Get()) SetSprings(*joint, flexabilityVariable->Value());

    // The launch comes last, so the body already has its flight masses, drag and springs when it
    // starts.
    if (engine::Transform* h = hip.Get())
        if (auto* launch = h->GetComponent<Projectile>()) launch->StartProject();
    // Besides moving the follow target, this lets foot contacts count as landings and starts
    // RestSettler's leap clock.
    startFollow = true;
}

// Update calls this with false after a landing; OnWin passes true, which leaves limb following as
// it was and schedules no hand-over.
void RagdollManager::ResetJoints(bool dontWait) {
    CollectJoints();
    for (size_t i = 0; i < joints.size(); ++i) {
        engine::ConfigurableJoint& joint = *joints[i];
        if (auto* body = joint.GetComponent<engine::Rigidbody>()) {
            body->SetMass(kHipsMass);
            if (IsHips(joint)) SetPush(joint, kStandingPush);
            body->SetAngularDrag(kStandingDrag);
            body->SetDrag(kStandingDrag);
        }
        // A joint that was not there at the launch has no recorded spring and keeps its own.
        if (hasJointsData && i < allJointsData.size()) SetSprings(joint, allJointsData[i]);
        if (!dontWait) SetLimbFollowing(joint, true);
    }
    if (auto* animation = GetComponentInParent<AnimationManager>()) animation->Idle();

    if (engine::Transform* h = hip.Get()) {
        if (transform()->childCount() > 0) {
            // Copied before anything moves, since the next steps shift the hip. With the hip at
            // (4, 0.9, 7), the first child goes to (4, 0.397174, 7).
            const engine::Vector3 at = h->position();
            transform()->GetChild(0)->SetPosition({at.x, kStandHeight, at.z});
        }
        // Upright too, facing the racer's way: the limbs (below the hips) come along and the drives pull them
        // into the pose from there, instead of the hips' own drive having to lift a body that lies on its back.
        h->SetLocalPosition(engine::Vec3::zero);
        h->SetLocalRotation(engine::kIdentityRotation);
    }
    startFollow = false;
    // From here until the next launch OnHipCollisionEnter ignores contacts, including those caused
    // by this move.
    standing = true;
    // Update no longer moves the target once startFollow is off, so it is placed here a last time
    // for the hip's new position.
    ResetPosition();
    if (!dontWait) Invoke("WaitUntilStand", kHandOverDelay, &RagdollManager::WaitUntilStand);
}

// Steps back from the hip along root's forward, keeping the target's own height. With zOriginal 5,
// forward (0, 0, 1) and the hip at (2, 1, 10), the target gets x 2 and z 5. The direction is
// normalized in three dimensions but only x and z are used, so a pitched root brings the target
// horizontally closer.
void RagdollManager::ResetPosition() {
    engine::Transform* target = follow.Get();
    const engine::Transform* h = hip.Get();
    const engine::Transform* r = root.Get();
    if (!target || !h || !r) return;
    const engine::Vector3 n = glm::normalize(r->forward());
    const engine::Vector3 at = h->position();
    target->SetPosition({at.x - n.x * zOriginal, target->position().y, at.z - n.z * zOriginal});
}

void RagdollManager::WaitUntilStand() {
    // Counted even when no listener is found.
    ++handOvers;
    if (auto* rule = GetComponentInParent<RacerStopListener>()) rule->PlayerStopped();
}

void RagdollManager::OnHipCollisionEnter(const engine::Collision& contact) {
    // A watch already running needs no second arming, and a standing body is not landing.
    if (waitUntileStop || standing) return;
    // The tag sits on the object of the collider that was touched (a tile's slab, a ground piece's mesh).
    const engine::GameObject* other = contact.collider ? contact.collider->gameObject() : contact.gameObject;
    if (other && (other->CompareTag("Tile") || other->CompareTag("Ground") || other->CompareTag("Turn")))
        waitUntileStop = true;
}

void RagdollManager::OnFootCollisionEnter(const engine::Collision& contact) {
    // The standing flag alone would not do: it is still false before the first launch, when the
    // feet may already touch a tile.
    if (startFollow) OnHipCollisionEnter(contact);
}

void RagdollManager::Update() {
    if (ifWin) return;
    if (waitUntileStop) {
        const engine::Rigidbody* body = _body.Get();
        // Without a body the speed counts as 0, so the stand-up follows at once.
        const float speed = body ? glm::length(body->velocity()) : 0.0f;
        engine::Log::Info("bodyVelocity > {}", speed);
        if (speed <= kStoppedSpeed) {
            startFollow = false;
            // Cleared so that the stand-up runs once per landing; left set, it would repeat each
            // frame and schedule another hand-over each time.
            waitUntileStop = false;
            ResetJoints(false);
        }
    }
    if (startFollow) ResetPosition();
}

void RagdollManager::OnWin() {
    ifWin = true;
    // Must precede switching root off, because the joint search covers active descendants only.
    ResetJoints(true);
    if (engine::Rigidbody* body = _body.Get()) body->SetVelocity(engine::Vec3::zero);
    const engine::GameObject* chairPoint = scene()->FindWithTag("ChairPoint");
    engine::Transform* r = root.Get();
    if (r) r->gameObject()->SetActive(false);

    engine::GameObject* shown = animatedObject.Get();
    engine::Transform* model = shown ? shown->transform() : nullptr;
    // The model takes over the ragdoll's place and heading, so the swap happens on the spot.
    if (model && r) {
        model->SetPosition(r->position());
        model->SetLocalRotation(r->localRotation());
    }
    if (engine::SkinnedMeshRenderer* mesh = animatedMesh.Get()) mesh->SetEnabled(true);
    if (shown)
        if (auto* animation = shown->GetComponentInParent<AnimationManager>()) animation->Cheer();

    if (model && chairPoint) {
        // The callback runs after this method has returned, so it holds a Ref and checks it again
        // instead of capturing this.
        const engine::Ref<RagdollManager> self(this);
        engine::Tween::Jump(model, chairPoint->transform()->position(), kVictoryJumpHeight, kVictoryJumps,
                            kVictoryJumpTime)
            .OnComplete([self] {
                if (RagdollManager* manager = self.Get())
                    if (auto* animation = manager->GetComponentInParent<AnimationManager>()) animation->Cheer();
            });
    }
    // The target is an absolute yaw: a root at 30 degrees gives -150, which is half a turn away.
    if (model && r) engine::Tween::LocalRotate(model, {0.0f, r->localEulerAngles().y - kVictoryTurn, 0.0f},
                                               kVictoryTurnTime);
}

void RagdollManager::OnFailDown() { Invoke("HandleFailDown", kFallRemovalDelay, &RagdollManager::HandleFailDown); }

void RagdollManager::HandleFailDown() {
    if (engine::Transform* r = root.Get()) r->gameObject()->SetActive(false);
    // A kinematic body is no longer driven by gravity or contacts, so the fall ends here.
    if (engine::Rigidbody* body = _body.Get()) body->SetIsKinematic(true);
}

void RagdollManager::OnLevelLoad() {}
