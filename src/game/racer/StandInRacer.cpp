/*
 * Assembles a complete racer from code and returns it as a prefab. MakeStandInRacer builds the
 * look once, and each time the prefab is built BuildRacer adds the physics body, the child
 * objects, the box-drawn skeleton and the rule components to the given root. The components don't
 * know one another: they hold pointers to the channels in the root's RacerChannels or listen to
 * them, and the connections are made here. Player and opponent share everything up to the last
 * branch, which decides how a trap is escaped.
 */
#include "game/racer/StandInRacer.h"

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "common/LocalChannel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/clips/HumanoidBones.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/level/LevelLayers.h"
#include "game/racer/AnimationControllers.h"
#include "game/racer/RacerAim.h"
#include "game/racer/RacerChannels.h"
#include "game/racer/RacerEffects.h"
#include "game/racer/StandInBody.h"
#include "race/rules/EnemyTrapManager.h"
#include "race/rules/PlayerGamePlayManager.h"
#include "race/rules/PlayerManager.h"
#include "race/rules/PlayerSensor.h"
#include "race/rules/TapHandler.h"
#include "racer/AnimationManager.h"

namespace {
using engine::GameObject;
using engine::Vector3;

constexpr float kRadius = 0.3f;        // m
constexpr float kHeight = 1.3f;        // m, caps included
constexpr float kFootClearance = kStandInFootClearance;
constexpr float kMass = 1.0f;          // kg
// The capsule's centre above the root: 1.3 / 2 - 0.1 = 0.55 m, so the capsule spans from -0.1 m to
// 1.2 m in the root's space.
constexpr float kHipHeight = kHeight * 0.5f - kFootClearance;

GameObject* Child(GameObject& parent, const char* name, Vector3 localPosition) {
    GameObject* go = parent.scene().CreateGameObject(name, parent.transform());
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

// The looks, shared by every racer made from one template.
struct RacerLook {
    // A unit cube. Each part stretches it to its own size through its offset matrix, so one mesh
    // serves all the bones and markers.
    std::shared_ptr<engine::Mesh> limb = engine::Meshes::Box({1, 1, 1});
    std::shared_ptr<engine::Material> body;
    std::shared_ptr<engine::Material> marker;

    explicit RacerLook(bool isPlayer) {
        body = std::make_shared<engine::Material>(engine::Shaders::kLit, isPlayer ? "PlayerBody" : "EnemyBody");
        body->SetColorMain(isPlayer ? engine::Color{0.2f, 0.5f, 0.95f, 1} : engine::Color{0.9f, 0.45f, 0.2f, 1});
        marker = std::make_shared<engine::Material>(engine::Shaders::kLit, "Marker");
        marker->SetColorMain({1.0f, 0.85f, 0.1f, 1});
    }
};

// The skeleton the racer clips pose, with a box drawn on each bone.
engine::SkinnedMeshRenderer* BuildRig(GameObject& rig, const RacerLook& look) {
    namespace b = engine::bones;
    auto* skin = rig.AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMaterial(look.body);
    auto bone = [&](GameObject& parent, const char* name, Vector3 at, Vector3 size) -> GameObject& {
        GameObject* go = Child(parent, name, at);
        // The box hangs from its joint: scaled first, then moved down by half its height. A 0.2 m
        // lower leg is centred 0.1 m below the knee and ends 0.2 m below it. With the two swapped,
        // the shift would be scaled as well.
        glm::mat4 offset = glm::scale(glm::translate(glm::mat4(1.0f), {0, -size.y * 0.5f, 0}), size);
        skin->AddPart(look.limb, go->transform(), offset);
        return *go;
    };
    // Each position is relative to the parent joint, so moving one joint carries everything below
    // it along. Down a leg the numbers give 0.55 - 0.1 - 0.25 = 0.2 m for the knee, and the 0.2 m
    // lower leg then ends level with the root.
    GameObject& hips = bone(rig, b::kHips, {0, kHipHeight, 0}, {0.34f, 0.2f, 0.2f});
    GameObject& spine = bone(hips, b::kSpine, {0, 0.5f, 0}, {0.36f, 0.45f, 0.22f});
    bone(spine, b::kHead, {0, 0.25f, 0}, {0.22f, 0.22f, 0.22f});
    GameObject& leftArm = bone(spine, b::kLeftUpperArm, {-0.24f, 0, 0}, {0.1f, 0.25f, 0.1f});
    bone(leftArm, b::kLeftLowerArm, {0, -0.25f, 0}, {0.09f, 0.22f, 0.09f});
    GameObject& rightArm = bone(spine, b::kRightUpperArm, {0.24f, 0, 0}, {0.1f, 0.25f, 0.1f});
    bone(rightArm, b::kRightLowerArm, {0, -0.25f, 0}, {0.09f, 0.22f, 0.09f});
    GameObject& leftLeg = bone(hips, b::kLeftUpperLeg, {-0.1f, -0.1f, 0}, {0.12f, 0.25f, 0.12f});
    bone(leftLeg, b::kLeftLowerLeg, {0, -0.25f, 0}, {0.11f, 0.2f, 0.11f});
    GameObject& rightLeg = bone(hips, b::kRightUpperLeg, {0.1f, -0.1f, 0}, {0.12f, 0.25f, 0.12f});
    bone(rightLeg, b::kRightLowerLeg, {0, -0.25f, 0}, {0.11f, 0.2f, 0.11f});
    return skin;
}

GameObject* Marker(GameObject& root, const char* name, Vector3 at, Vector3 size, const RacerLook& look) {
    GameObject* go = Child(root, name, at);
    auto* skin = go->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMaterial(look.marker);
    skin->AddPart(look.limb, go->transform(), glm::scale(glm::mat4(1.0f), size));
    // Hidden from the start; the sensor is handed the marker's transform and so can still reach
    // it.
    go->SetActive(false);
    return go;
}

void BuildRacer(GameObject& root, const RacerAssets& a, bool isPlayer, const RacerLook& look) {
    root.SetTag(isPlayer ? "Player" : "Enemy");
    // The channels come first, because the components below store the addresses of its members.
    // They live on the same root as those components.
    auto* channels = root.AddComponent<RacerChannels>();

    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(kMass);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(kRadius);
    capsule->SetHeight(kHeight);
    // Centred at the hip height rather than at the root, which keeps the root 0.1 m above the
    // capsule's lowest point.
    capsule->SetCenter({0, kHipHeight, 0});

    GameObject* hip = Child(root, StandInNames::kHips, {0, kHipHeight, 0});
    // On an opponent the hip keeps its default tag; only the root is tagged there.
    if (isPlayer) hip->SetTag("Player");
    GameObject* leftLeg = Child(root, StandInNames::kLeftLeg, {-0.1f, 0, 0});
    GameObject* rig = Child(root, StandInNames::kRig, {0, 0, 0});
    auto* animator = rig->AddComponent<engine::Animator>();
    // Without a shared controller in the assets, each racer built gets one of its own.
    animator->SetController(a.racerController ? a.racerController : MakeRacerController());
    engine::SkinnedMeshRenderer* skin = BuildRig(*rig, look);
    // Both markers float clear of the capsule's top at 1.2 m: the crown at 1.5 m, the emoji at 1.6
    // m.
    GameObject* crown = Marker(root, StandInNames::kCrown, {0, kHeight + 0.2f, 0}, {0.3f, 0.15f, 0.3f}, look);
    GameObject* emoji = Marker(root, StandInNames::kEmoji, {0, kHeight + 0.3f, 0}, {0.25f, 0.25f, 0.05f}, look);

    auto* animation = root.AddComponent<AnimationManager>();
    animation->animator = animator;

    auto* manager = root.AddComponent<PlayerManager>();
    manager->playerStopped = &channels->playerStopped;
    manager->levelData = a.levelData;
    // The root itself is the body that moves, since it carries the Rigidbody. A body on a child
    // object would have to be named here instead.
    manager->body = root.transform();
    manager->hip = hip->transform();
    manager->animator = animator;
    manager->leftLeg = leftLeg->transform();
    manager->layer = kTrackLayerMask;
    manager->OnNegativeTeleport = &channels->OnNegativeTeleport;
    manager->OnPositiveTeleport = &channels->OnPositiveTeleport;
    manager->OnGetTrapped = &channels->OnGetTrapped;
    manager->failDown = &channels->failDown;
    manager->isGamePlayStarted = a.isGamePlayStarted;

    // A win channel of the racer's own: the sensor gets it beside the shared onLevelWin, so Cheer
    // is hooked up for this racer alone.
    auto* winMoment = root.AddComponent<Korvane::LocalChannel>();
    auto* sensor = root.AddComponent<PlayerSensor>();
    sensor->playerHitTarget = a.playerHitTarget;
    sensor->numberOfPlayersReached = a.numberOfReachEndPlayers;
    sensor->Crown = crown->transform();
    sensor->Emoji = emoji->transform();
    // Set for the player's racer only, although every sensor is given the shared win and lose
    // channels.
    sensor->fireGameEndEvents = isPlayer;
    sensor->onPlayerReachedEnd = &channels->onPlayerReachedEnd;
    sensor->onLevelWin = a.levelWin;
    sensor->onLevelLose = a.levelLose;
    sensor->onLevelWinInstancer = winMoment;
    sensor->isGamePlayStarted = a.isGamePlayStarted;

    // Has to sit beside the Rigidbody, which it looks up on its own object.
    root.AddComponent<StandInBody>();
    AddStandInAiming(root, a, isPlayer);
    AddRacerEffects(root, *channels);

    // The racer's own wiring; the ragdoll, aiming and effects attach to the same channels when they arrive.
    channels->freeFromTrap.AddListener(manager, &PlayerManager::FreeTrap);
    channels->startCharge.AddListener(animation, &AnimationManager::StartCharge);
    channels->endCharge.AddListener(animation, &AnimationManager::Jump);
    winMoment->AddListener(animation, &AnimationManager::Cheer);  // the stand-in's victory
    // The level-loaded channel is optional; without it the sensor is simply not subscribed.
    if (a.onLevelLoaded) a.onLevelLoaded->AddListener(sensor, &PlayerSensor::OnLevelLoaded);

    if (isPlayer) {
        auto* gamePlay = root.AddComponent<PlayerGamePlayManager>();
        gamePlay->levelLose = a.levelLose;
        auto* tap = root.AddComponent<TapHandler>();
        tap->tapTime = a.tapTime;
        tap->timeBetweenTaps = a.timeBetweenTaps;
        tap->freeFromTrap = &channels->freeFromTrap;
        // Being trapped starts the tapping, and the tap handler holds freeFromTrap, which FreeTrap
        // listens to above. The opponent's branch closes the same loop with EnemyTrapManager in
        // place of the taps.
        channels->OnGetTrapped.AddListener(tap, &TapHandler::StartTap);
        channels->failDown.AddListener(gamePlay, &PlayerGamePlayManager::PlayerFailDown);
        if (a.onLevelLoaded) a.onLevelLoaded->AddListener(gamePlay, &PlayerGamePlayManager::OnLevelLoad);
    } else {
        auto* trap = root.AddComponent<EnemyTrapManager>();
        trap->freeFromTrap = &channels->freeFromTrap;
        trap->showEnemyTrapUi = a.showEnemyTrapUi;
        trap->hideEnemyTrapUi = a.hideEnemyTrapUi;
        trap->enemyTimeInTrap = a.enemyTimeInTrap;
        // The rig's renderer, which is why BuildRig returns it.
        trap->enemyMesh = skin;
        channels->OnGetTrapped.AddListener(trap, &EnemyTrapManager::OnTrapStarted);
    }
}
}  // namespace

engine::Prefab MakeStandInRacer(const RacerAssets& assets, bool isPlayer) {
    // Made once per template and kept alive by the lambda's copy of the pointer, so all racers
    // from this prefab draw with the same mesh and materials.
    auto look = std::make_shared<const RacerLook>(isPlayer);
    return engine::Prefab{isPlayer ? "Player" : "Enemy", [assets, isPlayer, look](GameObject& root) {
                              BuildRacer(root, assets, isPlayer, *look);
                          }};
}
