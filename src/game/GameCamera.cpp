#include "game/GameCamera.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/NoiseChannel.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerChannels.h"
#include "subsystems/camera/CameraAutoFOV.h"
#include "subsystems/camera/CameraManager.h"
#include "subsystems/camera/FollowCameraHandler.h"
#include "subsystems/camera/ShakeManager.h"

using engine::GameObject;

namespace {

// Carries the level's follow point with the player's hip (position only, keeping the offset it was placed at),
// so the follow camera tracks the racer however its body tumbles. Runs in Update, after the physics steps and
// before the rig's late update.
class FollowPointCarrier : public engine::Component {
public:
    void Carry(engine::Transform* point, engine::Transform* racer) {
        point_ = point;
        racer_ = racer;
        if (point && racer) offset_ = point->position() - racer->position();
    }
    void Update() override {
        engine::Transform* point = point_.Get();
        engine::Transform* racer = racer_.Get();
        if (point && racer) point->SetPosition(racer->position() + offset_);
    }

private:
    engine::Ref<engine::Transform> point_;
    engine::Ref<engine::Transform> racer_;
    engine::Vector3 offset_{0, 0, 0};
};

// Keeps a point `distance` ahead of the follow point along the set-up's forward (the racer's heading) for the
// follow camera to look at: the racer sits low in the view and the track ahead, up to its end, above it. Runs after
// the carrier in Update.
class LookAheadPoint : public engine::Component {
public:
    engine::Ref<engine::Transform> from;
    engine::Ref<engine::Transform> point;
    float distance = 0;
    void Update() override {
        engine::Transform* f = from.Get();
        engine::Transform* p = point.Get();
        if (f && p) p->SetPosition(f->position() + transform()->forward() * distance);
    }
};

// The player's racer's channels change with every level: hook the camera up to the new racer once.
void HookUpPlayer(engine::Scene& scene, const GameCamera& rig, engine::Ref<RacerChannels>& hooked) {
    GameObject* player = scene.FindWithTag("Player");
    RacerChannels* channels = player ? player->GetComponentInParent<RacerChannels>() : nullptr;
    if (auto* carrier = static_cast<FollowPointCarrier*>(rig.carrier)) {
        engine::Transform* hip = channels ? channels->transform()->Find(RacerPaths::kHips) : nullptr;
        carrier->Carry(rig.manager->playerFall, hip ? hip : (channels ? channels->transform() : nullptr));
    }
    rig.aim->heading = channels ? channels->transform()->Find(RacerNames::kRagdoll) : nullptr;
    rig.aim->FaceHeading();
    if (!channels || hooked == channels) return;
    hooked = channels;
    channels->failDown.AddListener(rig.manager, &CameraManager::OnPlayerFall);
    channels->startCharge.AddListener(rig.aim, &FollowCameraHandler::OnStartAim);
    channels->endCharge.AddListener(rig.aim, &FollowCameraHandler::StopAim);
    channels->cancelCharge.AddListener(rig.aim, &FollowCameraHandler::StopAim);
    channels->playerStopped.AddListener(rig.aim, &FollowCameraHandler::OnPlayerStopped);
}

// What the manager's level load leaves to the game: the follow camera's look ahead, the end camera's axes and the
// point it looks at, on the ground in front of the winner's spot (the chair point, where a winner's shown rig
// jumps to) so that the winner stands in the upper part of the view, clear of the end panel.
void AimTheCameras(const GameCamera& rig, engine::Transform* lookAhead, engine::Transform& endLook, float nearer) {
    if (lookAhead && rig.follow->lookAt) rig.follow->lookAt = lookAhead;
    engine::Transform* win = rig.gameEnd->follow.Get();
    rig.gameEnd->offsetSpace = win;
    const GameObject* spot = rig.manager->gameObject()->scene().FindWithTag("ChairPoint");
    if (!win || !spot) return;
    const engine::Vector3 ahead = win->forward();
    endLook.SetPosition(spot->transform()->position() + glm::normalize(engine::Vector3(ahead.x, 0, ahead.z)) * nearer);
    rig.gameEnd->lookAt = &endLook;
}

engine::VirtualCamera* MakeVirtualCamera(engine::Scene& scene, const char* name, engine::Vector3 offset,
                                         float positionDamping, float aimDamping) {
    auto* vcam = scene.CreateGameObject(name)->AddComponent<engine::VirtualCamera>();
    vcam->priority = 0;
    vcam->followOffset = offset;
    vcam->positionDamping = positionDamping;
    vcam->aimDamping = aimDamping;
    return vcam;
}

}  // namespace

GameCamera BuildGameCamera(engine::Scene& scene, const GameCameraAssets& assets, const GameCameraSettings& settings) {
    GameCamera rig;
    GameObject* main = scene.CreateGameObject("Main Camera");
    main->SetTag("MainCamera");
    rig.camera = main->AddComponent<engine::Camera>();
    rig.brain = main->AddComponent<engine::CameraBrain>();
    rig.brain->defaultBlend = settings.blendTime;
    main->AddComponent<CameraAutoFOV>();

    rig.follow = MakeVirtualCamera(scene, "Follow Camera", settings.followOffset, settings.followPositionDamping,
                                   settings.followAimDamping);
    rig.noise = rig.follow->gameObject()->AddComponent<engine::NoiseChannel>();
    rig.noise->amplitudeGain = 0;
    rig.noise->frequencyGain = 0;
    rig.shake = rig.follow->gameObject()->AddComponent<ShakeManager>();
    if (assets.reducedMotion) {
        ShakeManager* shake = rig.shake;
        shake->reducedMotion = assets.reducedMotion;
        assets.reducedMotion->AddListener(shake, [shake](const bool& reduced) {
            if (reduced) shake->StopShake();
        });
    }
    rig.follow->priority = 1;  // live from the first frame, so the first level's view is a cut, not a blend
    rig.gameEnd = MakeVirtualCamera(scene, "End Camera", settings.endOffset, settings.endPositionDamping,
                                    settings.endAimDamping);

    GameObject* setUp = scene.CreateGameObject("Camera Set-up");
    rig.manager = setUp->AddComponent<CameraManager>();
    rig.manager->follow = rig.follow;
    rig.manager->gameEnd = rig.gameEnd;
    rig.aim = setUp->AddComponent<FollowCameraHandler>();
    if (settings.carryFollowPoint) rig.carrier = setUp->AddComponent<FollowPointCarrier>();
    engine::Transform* lookAhead = nullptr;
    if (settings.lookAhead > 0) {
        auto* ahead = setUp->AddComponent<LookAheadPoint>();
        lookAhead = scene.CreateGameObject("Look Ahead Point")->transform();
        ahead->point = lookAhead;
        ahead->distance = settings.lookAhead;
    }
    engine::Transform* endLook = scene.CreateGameObject("End Look Point")->transform();
    const float nearer = settings.endLookNearer;
    // Not a child of the set-up: a point that turned with the object facing it would keep running away.
    rig.aim->aimTransform = scene.CreateGameObject("Aim Point")->transform();
    // Turning the set-up towards the aim swings the follow camera round the player.
    rig.follow->offsetSpace = setUp->transform();

    auto hooked = std::make_shared<engine::Ref<RacerChannels>>();
    engine::Scene* where = &scene;
    assets.onLevelLoaded->AddListener(rig.manager, [rig, hooked, where, lookAhead, endLook, nearer] {
        rig.manager->OnLevelLoad();
        if (auto* ahead = rig.manager->GetComponent<LookAheadPoint>()) ahead->from = rig.manager->playerFall;
        AimTheCameras(rig, lookAhead, *endLook, nearer);
        HookUpPlayer(*where, rig, *hooked);
    });
    if (assets.OnLevelWin) assets.OnLevelWin->AddListener(rig.manager, &CameraManager::OnGameEnd);
    if (assets.OnLevelFail) assets.OnLevelFail->AddListener(rig.manager, &CameraManager::OnGameEnd);
    return rig;
}
