#include "game/GameCamera.h"

#include <memory>

#include "camera/CameraAutoFOV.h"
#include "camera/CameraManager.h"
#include "camera/FollowCameraHandler.h"
#include "camera/ShakeManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/NoiseChannel.h"
#include "game/racer/Racer.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/racer/RacerChannels.h"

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

// The player's racer's channels change with every level: hook the camera up to the new racer once.
void HookUpPlayer(engine::Scene& scene, const GameCamera& rig, engine::Ref<RacerChannels>& hooked) {
    GameObject* player = scene.FindWithTag("Player");
    RacerChannels* channels = player ? player->GetComponentInParent<RacerChannels>() : nullptr;
    if (auto* carrier = static_cast<FollowPointCarrier*>(rig.carrier)) {
        engine::Transform* hip = channels ? channels->transform()->Find(RacerPaths::kHips) : nullptr;
        carrier->Carry(rig.manager->playerFall, hip ? hip : (channels ? channels->transform() : nullptr));
    }
    if (!channels || hooked == channels) return;
    hooked = channels;
    channels->failDown.AddListener(rig.manager, &CameraManager::OnPlayerFall);
    channels->startCharge.AddListener(rig.aim, &FollowCameraHandler::OnStartAim);
    channels->endCharge.AddListener(rig.aim, &FollowCameraHandler::StopAim);
    channels->cancelCharge.AddListener(rig.aim, &FollowCameraHandler::StopAim);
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
    rig.follow->priority = 1;  // live from the first frame, so the first level's view is a cut, not a blend
    rig.gameEnd = MakeVirtualCamera(scene, "End Camera", settings.endOffset, settings.endPositionDamping,
                                    settings.endAimDamping);

    GameObject* setUp = scene.CreateGameObject("Camera Set-up");
    rig.manager = setUp->AddComponent<CameraManager>();
    rig.manager->follow = rig.follow;
    rig.manager->gameEnd = rig.gameEnd;
    rig.aim = setUp->AddComponent<FollowCameraHandler>();
    if (settings.carryFollowPoint) rig.carrier = setUp->AddComponent<FollowPointCarrier>();
    // Not a child of the set-up: a point that turned with the object facing it would keep running away.
    rig.aim->aimTransform = scene.CreateGameObject("Aim Point")->transform();
    // Turning the set-up towards the aim swings the follow camera round the player.
    rig.follow->offsetSpace = setUp->transform();

    auto hooked = std::make_shared<engine::Ref<RacerChannels>>();
    engine::Scene* where = &scene;
    assets.onLevelLoaded->AddListener(rig.manager, [rig, hooked, where] {
        rig.manager->OnLevelLoad();
        HookUpPlayer(*where, rig, *hooked);
    });
    if (assets.OnLevelWin) assets.OnLevelWin->AddListener(rig.manager, &CameraManager::OnGameEnd);
    if (assets.OnLevelFail) assets.OnLevelFail->AddListener(rig.manager, &CameraManager::OnGameEnd);
    return rig;
}
