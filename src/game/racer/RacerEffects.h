#pragma once
// A racer's effects: the FXManager on its root (the hips hand it their contacts, so it sees the landings) with the
// game's effect templates, placed at the racer's movable body and answering the racer's own channels:
//
//   endCharge          -> OnJump    (a dust puff where the racer takes off)
//   OnPositiveTeleport -> GetPlus   (green sparks rise where a tile sends it forward)
//   OnNegativeTeleport -> GetMinus  (red sparks where a tile sends it back)
//   first tile or ground contact after a jump -> the landing burst at the contact point
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
}  // namespace engine
class FXManager;
class RacerChannels;

// Seconds each effect copy lives: longer than its particles do.
inline constexpr float kRacerEffectLife = 1.2f;

struct RacerEffectTemplates {
    engine::Prefab jump;
    engine::Prefab landing;
    engine::Prefab minus;
    engine::Prefab plus;
};

// The templates every racer spawns, built once and kept for the whole run (racers hold them by pointer).
const RacerEffectTemplates& StandardRacerEffects();

FXManager* AddRacerEffects(engine::GameObject& root, engine::GameObject& body, RacerChannels& channels);
