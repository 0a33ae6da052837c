#pragma once
// Confetti for the player's win, in one call:
//
//   AddWinConfetti(scene, {a.onLevelLoaded, a.OnLevelWin});
//
// A won level showers the winner's spot (the level's chair point, where the winner's rig lands) with confetti in
// four colours until the next level loads, which clears it. Built once; each shower reuses the same systems.
#include <array>

#include "common/channels/EventChannel.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine

struct WinConfettiAssets {
    Korvane::VoidChannel* onLevelLoaded = nullptr;  // required
    Korvane::VoidChannel* OnLevelWin = nullptr;     // required
};

struct WinConfetti {
    engine::GameObject* root = nullptr;  // moved over the winner's spot at each win
    std::array<engine::ParticleSystem*, 4> colours{};
};

WinConfetti AddWinConfetti(engine::Scene& scene, const WinConfettiAssets& assets);
