/*
 * Assembles one racer from its parts: a physical ragdoll, an animated rig it copies, head props,
 * race rules, aiming and effects. MakeRacer captures the assets and a set of materials, and
 * BuildRacer does the work on each new root. The parts talk mostly through RacerChannels on that
 * root, whose members are handed out by address, so the channels are created first and live as
 * long as the racer. The order inside BuildRacer matters twice: some steps fetch components that
 * earlier ones added, and the order of subscription decides who answers a moment first.
 */
#include "game/assembly/Racer.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "common/channels/LocalChannel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/clips/HumanoidBones.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/assembly/AnimationControllers.h"
#include "game/assembly/RacerAim.h"
#include "game/assembly/RacerBody.h"
#include "game/assembly/RacerChannels.h"
#include "game/assembly/RacerEffects.h"
#include "game/level/LevelLayers.h"
#include "subsystems/race/rules/EnemyTrapManager.h"
#include "subsystems/race/rules/PlayerGamePlayManager.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/PlayerSensor.h"
#include "subsystems/race/rules/RaceWatchdog.h"
#include "subsystems/race/rules/TapHandler.h"
#include "subsystems/racer/AnimationManager.h"
#include "subsystems/racer/AttachRig.h"
#include "subsystems/racer/CopyLimb.h"
#include "subsystems/racer/FootLanding.h"
#include "subsystems/racer/HipJoint.h"
#include "subsystems/racer/RagdollManager.h"
#include "subsystems/racer/RestSettler.h"
#include "subsystems/racer/RigidbodyVelocityLimiter.h"

namespace {
using engine::GameObject;
using engine::Vector3;
namespace b = engine::bones;

GameObject* Child(GameObject& parent, const char* name, Vector3 localPosition = {0, 0, 0}) {
    GameObject* go = parent.scene().CreateGameObject(name, parent.transform());
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

// Shared by every racer of one colour.
struct Looks {
    RacerLook racer;
    std::shared_ptr<engine::Material> gold;
    std::shared_ptr<engine::Material> emoji;
    explicit Looks(engine::Color colour) : racer(colour) {
        gold = std::make_shared<engine::Material>(engine::Shaders::kLit, "Crown");
        gold->SetColorMain({1.0f, 0.82f, 0.15f, 1});
        gold->SetFloat("_Glossiness", 1.0f);
        emoji = std::make_shared<engine::Material>(engine::Shaders::kLit, "Emoji");
        emoji->SetColorMain({1.0f, 0.85f, 0.2f, 1});
    }
};

// Takes the shared pointers by value and moves them on, so passing a static mesh or a material
// from Looks only adds an owner.
engine::MeshRenderer* Draw(GameObject& go, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> m) {
    auto* r = go.AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(m));
    return r;
}

// A prop worn on a head: its root is the one bone, named after the head bone, and its visible part below it
// (inactive until the race rules show it). AttachRig moves the bone onto the wearer's head when the racer starts.
GameObject* AddHeadProp(GameObject& root, const char* shownName, GameObject& wearer) {
    GameObject* bone = Child(root, b::kHead);
    GameObject* shown = Child(*bone, shownName);
    shown->SetActive(false);
    auto* attach = root.AddComponent<Korvane::AttachRig>();
    attach->SetParentJoint(wearer.transform());
    attach->SetProp(bone->transform());
    return shown;
}

// The winner's crown on the rig's head, with the rig's face (the rig is drawn only for the victory).
GameObject* AddCrown(GameObject& root, GameObject& rig, const Looks& looks) {
    // Built on the first call and shared by every racer after that, whatever its colour.
    static const auto crownMesh = engine::Meshes::Crown(5);
    GameObject* crown = AddHeadProp(root, RacerNames::kCrown, rig);
    AddFace(*crown, crown->transform(), RigHeadCentre(), looks.racer);
    // Sits three quarters of a head radius above the head's centre, so the band rings the upper
    // part of the head instead of floating over it.
    GameObject* band = Child(*crown, "Band", RigHeadCentre() + Vector3(0, HeadRadius() * 0.75f, 0));
    band->transform()->SetLocalScale(Vector3(0.28f));
    Draw(*band, crownMesh, looks.gold);
    return crown;
}

// A late arrival's emoji: a round yellow face floating over the ragdoll's head.
GameObject* AddEmoji(GameObject& root, GameObject& head, const Looks& looks) {
    static const auto disc = engine::Meshes::Cylinder(0.16f, 0.04f, 20);
    GameObject* emoji = AddHeadProp(root, RacerNames::kEmoji, head);
    // Measured from the head bone: one head radius plus a gap of 0.3.
    emoji->transform()->SetLocalPosition({0, HeadRadius() + 0.3f, 0});
    emoji->transform()->SetLocalEulerAngles({90, 0, 0});
    Draw(*emoji, disc, looks.emoji);
    return emoji;
}

// Adds the race rules and joins them to the racer's channels. RagdollManager must already be on
// the root, because it is fetched here and used without a check. Pointers to shared assets are
// passed on as they are, and the level-loaded subscriptions are skipped when that channel is null.
void AddRuleComponents(GameObject& root, GameObject& ragdoll, const RacerAssets& a, bool isPlayer,
                       RacerChannels& channels, engine::Animator* animator, GameObject& crown, GameObject& emoji,
                       const RagdollParts& limbs) {
    auto* manager = root.AddComponent<PlayerManager>();
    manager->playerStopped = &channels.playerStopped;
    manager->levelData = a.levelData;
    manager->body = ragdoll.transform();
    manager->hip = limbs.hips()->transform();
    manager->animator = animator;
    manager->leftLeg = limbs.Limb(b::kLeftLowerLeg)->transform();
    manager->layer = kTrackLayerMask;
    manager->OnNegativeTeleport = &channels.OnNegativeTeleport;
    manager->OnPositiveTeleport = &channels.OnPositiveTeleport;
    manager->OnGetTrapped = &channels.OnGetTrapped;
    manager->failDown = &channels.failDown;
    manager->isGamePlayStarted = a.isGamePlayStarted;
    manager->timings = a.rules.landing;

    // A win moment of this racer's own: the sensor gets it beside the shared level channels, and
    // only this racer's RagdollManager is subscribed to it, so one racer's win does not set off
    // the others' bodies.
    auto* winMoment = root.AddComponent<Korvane::LocalChannel>();
    // The sensor goes on the ragdoll and not on the root, because the ragdoll is the part that
    // moves through the level.
    auto* sensor = ragdoll.AddComponent<PlayerSensor>();
    sensor->playerHitTarget = a.playerHitTarget;
    sensor->numberOfPlayersReached = a.numberOfReachEndPlayers;
    sensor->Crown = crown.transform();
    sensor->Emoji = emoji.transform();
    // Every racer's sensor holds the shared win and lose channels, so this flag is what marks the
    // player's as the one that ends the game.
    sensor->fireGameEndEvents = isPlayer;
    sensor->onPlayerReachedEnd = &channels.onPlayerReachedEnd;
    sensor->onLevelWin = a.levelWin;
    sensor->onLevelLose = a.levelLose;
    sensor->onLevelWinInstancer = winMoment;
    sensor->isGamePlayStarted = a.isGamePlayStarted;

    // Closes the trap loop: OnGetTrapped starts the tapping or the opponent's trap manager below,
    // both of which hold freeFromTrap, and that channel leads back to PlayerManager here.
    channels.freeFromTrap.AddListener(manager, &PlayerManager::FreeTrap);
    if (a.onLevelLoaded) a.onLevelLoaded->AddListener(sensor, &PlayerSensor::OnLevelLoaded);
    auto* body = root.GetComponent<RagdollManager>();
    winMoment->AddListener(body, &RagdollManager::OnWin);
    // The body subscribes to the fall before the player's PlayerGamePlayManager does further down,
    // so the ragdoll's answer comes first in the list.
    channels.failDown.AddListener(body, &RagdollManager::OnFailDown);

    // Both branches answer OnGetTrapped and hold freeFromTrap; they differ in what frees the
    // racer. The player's gets tap timings, the opponent's a time in the trap and the channels
    // that show and hide its UI.
    if (isPlayer) {
        auto* gamePlay = root.AddComponent<PlayerGamePlayManager>();
        gamePlay->levelLose = a.levelLose;
        auto* tap = root.AddComponent<TapHandler>();
        tap->tapTime = a.rules.tapTime;
        tap->timeBetweenTaps = a.rules.timeBetweenTaps;
        tap->freeFromTrap = &channels.freeFromTrap;
        channels.OnGetTrapped.AddListener(tap, &TapHandler::StartTap);
        channels.failDown.AddListener(gamePlay, &PlayerGamePlayManager::PlayerFailDown);
        if (a.onLevelLoaded) a.onLevelLoaded->AddListener(gamePlay, &PlayerGamePlayManager::OnLevelLoad);
    } else {
        auto* trap = root.AddComponent<EnemyTrapManager>();
        trap->freeFromTrap = &channels.freeFromTrap;
        trap->showEnemyTrapUi = a.showEnemyTrapUi;
        trap->hideEnemyTrapUi = a.hideEnemyTrapUi;
        trap->enemyTimeInTrap = a.enemyTimeInTrap;
        trap->enemyMesh = limbs.skin;
        channels.OnGetTrapped.AddListener(trap, &EnemyTrapManager::OnTrapStarted);
    }

    auto* watchdog = root.AddComponent<RaceWatchdog>();
    watchdog->hip = limbs.hips()->transform();
    watchdog->isGamePlayStarted = a.isGamePlayStarted;
    watchdog->playerStopped = &channels.playerStopped;
    watchdog->isPlayersRacer = isPlayer;
    // This subscription to endCharge is made before BuildRacer adds the launch, so the watchdog
    // stands ahead of StartProject in the list. Its other subscriptions follow those of the trap
    // handling above.
    channels.endCharge.AddListener(watchdog, &RaceWatchdog::OnLaunch);
    channels.playerStopped.AddListener(watchdog, &RaceWatchdog::OnTurnBack);
    channels.OnGetTrapped.AddListener(watchdog, &RaceWatchdog::OnTrapped);
    channels.onPlayerReachedEnd.AddListener(watchdog, &RaceWatchdog::OnReachedEnd);
}

// The hips carry the launch, the contact relay, the upward push of a standing body and the speed cap.
void FitHips(GameObject& hips, const RagdollTuning& tuning, bool isPlayer) {
    // The player's hips carry the tag as well as the root, so a lookup by tag can meet either
    // object; an opponent's hips get no tag here.
    if (isPlayer) hips.SetTag("Player");
    hips.AddComponent<engine::ConstantForce>()->force = RagdollManager::kStandingPush;
    hips.AddComponent<HipJoint>();
    hips.AddComponent<RigidbodyVelocityLimiter>()->maxVelocity = tuning.maxVelocity;
}

// Every limb follows its bone of the animated rig.
void FollowRig(const RagdollParts& limbs, const RigParts& rig) {
    for (size_t i = 0; i < limbs.limbs.size(); ++i)
        limbs.limbs[i]->AddComponent<CopyLimb>()->SetTargetLimb(rig.bones[i]);
}

// Builds in dependency order: channels, ragdoll, rig, props, RagdollManager, rules, then aiming
// and effects. AddRuleComponents fetches the RagdollManager and AddRacerAiming fetches the
// channels from the root, so moving either call ahead of what it fetches would give it a null
// pointer.
void BuildRacer(GameObject& root, const RacerAssets& a, bool isPlayer, const Looks& looks) {
    root.SetTag(isPlayer ? "Player" : "Enemy");
    auto* channels = root.AddComponent<RacerChannels>();
    const RagdollTuning& tuning = a.ragdoll;

    // The ragdoll first: the stand-up moves the root's first child under the hips.
    GameObject* ragdoll = Child(root, RacerNames::kRagdoll, {0, kHipsAboveSoles, 0});
    const RagdollParts limbs = BuildRagdoll(*ragdoll, tuning, looks.racer);
    GameObject* rig = Child(root, RacerNames::kRig);
    // Without a shared controller each racer built gets a new one of its own.
    const RigParts animated = BuildRig(*rig, a.racerController ? a.racerController : MakeRacerController(), looks.racer);
    FollowRig(limbs, animated);
    for (const char* foot : {b::kLeftLowerLeg, b::kRightLowerLeg})
        limbs.Limb(foot)->AddComponent<FootLanding>();
    FitHips(*limbs.hips(), tuning, isPlayer);
    // Starts at hip height, zOriginal behind the racer. RagdollManager receives the same distance
    // below, so the two must change together.
    GameObject* follow = Child(root, RacerNames::kFollow, {0, kHipsAboveSoles, -tuning.zOriginal});
    GameObject* crown = AddCrown(root, *rig, looks);
    GameObject* emoji = AddEmoji(root, *limbs.Limb(b::kHead), looks);

    auto* animation = root.AddComponent<AnimationManager>();
    animation->animator = animated.animator;

    auto* body = root.AddComponent<RagdollManager>();
    body->hip = limbs.hips()->transform();
    body->follow = follow->transform();
    body->zOriginal = tuning.zOriginal;
    body->flexability = tuning.flexability;
    // A shared flexibility variable wins over the racer's own. The next line sets only the racer's
    // own, so a shared one keeps the value the game gave it and the tuning has no effect on it.
    body->flexabilityVariable = a.shoulderFlexability ? a.shoulderFlexability : &channels->shoulderFlexability;
    channels->shoulderFlexability.SetValue(tuning.shoulderFlexability);
    body->mass = tuning.mass;
    body->root = ragdoll->transform();
    body->animatedObject = rig;
    body->animatedMesh = animated.skin;
    for (engine::ConfigurableJoint* shoulder : limbs.shoulders) body->shoulders.emplace_back(shoulder);
    auto* settler = root.AddComponent<RestSettler>();
    settler->creepSpeed = tuning.creepSpeed;
    settler->creepTime = tuning.creepTime;
    settler->longestLeap = tuning.longestLeap;

    // Has to come after the RagdollManager is added and before the launch is subscribed below,
    // which puts the rules' answers ahead of the body's on channels they share.
    AddRuleComponents(root, *ragdoll, a, isPlayer, *channels, animated.animator, *crown, *emoji, limbs);

    // The launch first: the probe's arc and the effects answer the same moment after it.
    channels->endCharge.AddListener(body, &RagdollManager::StartProject);
    channels->startCharge.AddListener(animation, &AnimationManager::StartCharge);
    channels->endCharge.AddListener(animation, &AnimationManager::Jump);
    // A racer that reaches the finish is gathered on its feet where its hips are, before a late arrival jumps to
    // its seat (the seat jump carries the body from there).
    channels->onPlayerReachedEnd.AddListener(body, [body] { body->ResetJoints(true); });
    if (a.onLevelLoaded) a.onLevelLoaded->AddListener(body, &RagdollManager::OnLevelLoad);
    // Called after StartProject is subscribed, so the probe's answer to endCharge lands behind the
    // launch. The mass ratio scales the launch so that the body flies the arc the probe shows.
    AddRacerAiming(root, *ragdoll, *limbs.hips(), FlightMassRatio(tuning), a, isPlayer);
    // Effects subscribe last. The standard set is used when the assets name none.
    AddRacerEffects(root, *ragdoll, *channels, a.effects ? *a.effects : StandardRacerEffects());
}
}  // namespace

// The index is ignored for the player. Opponents past the sixth start the colours again.
engine::Color RacerColour(bool isPlayer, int opponentIndex) {
    if (isPlayer) return {0.2f, 0.5f, 0.95f, 1};
    static constexpr engine::Color kOpponents[] = {
        {0.95f, 0.45f, 0.2f, 1}, {0.35f, 0.8f, 0.35f, 1}, {0.9f, 0.35f, 0.7f, 1},
        {0.6f, 0.4f, 0.9f, 1},   {0.95f, 0.8f, 0.2f, 1},  {0.3f, 0.8f, 0.85f, 1},
    };
    constexpr int count = static_cast<int>(sizeof(kOpponents) / sizeof(kOpponents[0]));
    // The remainder is taken twice because % keeps the sign in C++. Index 7 gives 1, then (1 + 6)
    // % 6 = 1, green; index -1 gives -1, then (-1 + 6) % 6 = 5, teal. The result is therefore a
    // valid position for negative input too.
    return kOpponents[((opponentIndex % count) + count) % count];
}

const char* OpponentColourName(int opponentIndex) {
    // Must keep the order and length of kOpponents, or a name would no longer match the colour at
    // the same index.
    static constexpr const char* kNames[] = {"Orange", "Green", "Pink", "Purple", "Yellow", "Teal"};  // as above
    constexpr int count = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
    return kNames[((opponentIndex % count) + count) % count];
}

engine::Prefab MakeRacer(const RacerAssets& assets, bool isPlayer, engine::Color colour) {
    // One set of materials per template: racers instantiated from the same prefab share it, and
    // the build function keeps it alive. The assets are copied, so the caller's record may go
    // away, but what its pointers name may not.
    auto looks = std::make_shared<const Looks>(colour);
    return engine::Prefab{isPlayer ? "Player" : "Enemy", [assets, isPlayer, looks](GameObject& root) {
                              BuildRacer(root, assets, isPlayer, *looks);
                          }};
}
