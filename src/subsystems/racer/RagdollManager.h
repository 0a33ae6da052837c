#pragma once
// The racer's physical body: a ragdoll whose joints' springs pull the limbs towards the animated pose. It switches
// the body between its flight setting (StartProject: soft springs, limb masses, no air drag, no limb following, the
// launch) and its standing setting (ResetJoints: the springs recorded at the launch, mass 1, drag 3, the hips pushed
// up, limb following on, the body put upright at the landing spot). Once the hip has touched a tile, the ground or a
// turning piece, the body is watched every frame; when it is almost still it stands up, and one second later the
// landing rule runs (PlayerManager::PlayerStopped). It keeps a follow target behind the hip, plays the victory and
// removes the body after a fall.
//
// Joint order: the configurable joints on this object and its active descendants, in the engine's hierarchy order
// (self first, then depth first in child order); springs are recorded and restored in that order. The joint on the
// limb named "Hips" (the hip body) is treated apart: mass 1 in flight, and its constant force is the upward push.
#include <vector>

#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"

class RagdollManager : public engine::Component {
public:
    static constexpr float kStandHeight = 0.397174f;                  // m, world height of the stood-up first child
    static constexpr engine::Vector3 kStandingPush{0.0f, 80.0f, 0.0f};  // N on the hips, keeps the body upright

    engine::Ref<engine::Transform> hip;     // the hip bone: main rigid body, constant force, Projectile
    engine::Ref<engine::Transform> follow;  // kept behind the hip, at the height it already has
    bool startFollow = false;               // follow is moved with the hip every frame
    float zOriginal = 0;                    // m that follow is held behind the hip, along root's forward axis
    float flexability = 0;                  // N*m/rad, every joint's position spring in flight
    Korvane::FloatVariable* flexabilityVariable = nullptr;  // N*m/rad, the shoulders' position spring in flight
    float mass = 1;                         // kg, every limb but the hips in flight
    engine::Ref<engine::Transform> root;    // the ragdoll's root; made inactive at victory and after a fall
    engine::Ref<engine::GameObject> animatedObject;             // the animated model, shown for the victory
    engine::Ref<engine::SkinnedMeshRenderer> animatedMesh;      // its mesh, switched on for the victory
    std::vector<engine::Ref<engine::ConfigurableJoint>> shoulders;

    // Flight setting and launch (the racer's end-charge channel).
    void StartProject();
    // Standing setting; without dontWait also limb following and, 1 s later, the hand-over to the landing rule.
    void ResetJoints(bool dontWait);
    // Places follow behind the hip.
    void ResetPosition();
    // The hand-over: PlayerStopped on the PlayerManager of this object or its nearest ancestor.
    void WaitUntilStand();
    // From HipJoint: a contact with a tile, the ground or a turning piece arms the stop watch.
    void OnHipCollisionEnter(const engine::Collision& contact);
    // From the feet: after a launch (in the flight setting), their contact counts as the hip's would. Before any
    // launch a racer standing on its feet is not landing.
    void OnFootCollisionEnter(const engine::Collision& contact);
    // A landing no contact announced (the body lies on another racer or on something that is no piece of the
    // track): the stop watch is armed all the same.
    void StartWaitingForStop() { waitUntileStop = true; }
    // The racer's own win moment.
    void OnWin();
    // The racer's fall channel: 1 s later the body goes.
    void OnFailDown();
    void OnLevelLoad();

    void Awake() override;
    void Update() override;

    // For tests and overlays.
    bool waitingForStop() const { return waitUntileStop; }
    bool hasWon() const { return ifWin; }
    // Hand-overs to the landing rule so far.
    int handOverCount() const { return handOvers; }
    // The springs recorded at the last launch, in joint order; null before the first launch.
    const std::vector<float>* recordedSprings() const { return hasJointsData ? &allJointsData : nullptr; }

private:
    void HandleFailDown();
    // Fills joints with the joint order; keeps the list's capacity, so it allocates only when the body grows.
    void CollectJoints();

    std::vector<float> allJointsData;
    bool hasJointsData = false;  // a launch has recorded allJointsData
    engine::Ref<engine::Rigidbody> _body;
    bool ifWin = false;
    bool waitUntileStop = false;
    // Stood up and not launched since: the hips touching the tile while the racer stands or crouches to charge is
    // no landing, and would hand the racer over again in the middle of its turn.
    bool standing = false;
    int handOvers = 0;
    std::vector<engine::ConfigurableJoint*> joints;  // scratch for CollectJoints, valid only inside one call
};
