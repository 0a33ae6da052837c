#include "subsystems/camera/CameraManager.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/vcam/VirtualCamera.h"

namespace {

// The transform of the active object with `tag`; a level without one is reported, and the camera keeps what it had.
engine::Transform* Tagged(const engine::Component& self, const char* tag) {
    engine::GameObject* found = self.gameObject()->scene().FindWithTag(tag);
    if (!found) {
        engine::Log::Error("CameraManager: the level has no object tagged \"{}\"", tag);
        return nullptr;
    }
    return found->transform();
}

}  // namespace

void CameraManager::OnLevelLoad() {
    if (engine::Transform* player = Tagged(*this, "PlayerFollow")) {
        playerFall = player;
        follow->follow = player;
        follow->lookAt = player;
    }
    follow->priority = 1;
    gameEnd->priority = 0;
    if (engine::Transform* win = Tagged(*this, "WinCameraFollow")) {
        gameEnd->follow = win;
        gameEnd->lookAt = Tagged(*this, "WinCameraFollow");
    }
}

void CameraManager::OnGameEnd() {
    follow->priority = 0;
    gameEnd->priority = 1;
}

void CameraManager::OnPlayerFall() {
    follow->follow.Reset();
    follow->lookAt.Reset();
}
