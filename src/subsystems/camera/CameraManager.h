#pragma once
// Puts the rig on the right camera for the moment: the follow camera on the player's follow point at level load,
// the end camera when the game ends, and nothing to follow once the player falls (the view stays, the racer drops
// out of it).
#include "engine/core/Component.h"

namespace engine {
class VirtualCamera;
}  // namespace engine

class CameraManager : public engine::Component {
public:
    engine::VirtualCamera* follow = nullptr;   // follows the player during the race
    engine::VirtualCamera* gameEnd = nullptr;  // shows the end of the game
    engine::Transform* playerFall = nullptr;   // given the player's follow target at level load

    void OnLevelLoad();
    void OnGameEnd();
    void OnPlayerFall();
};
