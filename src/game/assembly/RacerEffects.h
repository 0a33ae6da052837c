#pragma once
// A racer's effects: the FXManager on its root (the hips hand it their contacts, so it sees the landings) with the
// game's effect templates, placed at the racer's movable body and answering the racer's own channels:
//
//   endCharge          -> OnJump    (a dust puff where the racer takes off)
//   OnPositiveTeleport -> GetPlus   (green sparks rise where a tile sends it forward)
//   OnNegativeTeleport -> GetMinus  (red sparks where a tile sends it back)
//   first tile or ground contact after a jump -> the landing burst at the contact point
#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}  // namespace engine
class FXManager;
class RacerChannels;

// The sizes of one burst of short-lived particles; every racer effect is one (its shape and colour are its look).
struct BurstTuning {
    engine::Vector3 shapeScale{0, 0, 0};  // m, the volume the particles start in
    float count = 0;     // particles
    float speed = 0;     // m/s
    float lifetime = 0;  // s
    float size = 0;      // m
    float gravity = 0;   // times the world's
};

struct RacerEffectsTuning {
    float life = 1.2f;  // s each effect copy lives: longer than its particles do
    BurstTuning jump{{0.6f, 0.1f, 0.6f}, 14, 1.5f, 0.5f, 0.25f, 0};
    BurstTuning landing{{0.8f, 0.1f, 0.8f}, 20, 2.5f, 0.6f, 0.3f, 0.3f};
    BurstTuning minus{{0.8f, 0.1f, 0.8f}, 24, 1.5f, 0.8f, 0.2f, 0.5f};
    BurstTuning plus{{0.8f, 0.1f, 0.8f}, 24, 3.0f, 0.8f, 0.2f, 0.2f};
};

struct RacerEffectTemplates {
    engine::Prefab jump;
    engine::Prefab landing;
    engine::Prefab minus;
    engine::Prefab plus;
    float life = 0;  // s
};

RacerEffectTemplates MakeRacerEffects(const RacerEffectsTuning& tuning);
// The templates of the built-in tuning, built once and kept for the whole run (racers hold them by pointer).
const RacerEffectTemplates& StandardRacerEffects();

// `templates` must outlive the racer.
FXManager* AddRacerEffects(engine::GameObject& root, engine::GameObject& body, RacerChannels& channels,
                           const RacerEffectTemplates& templates = StandardRacerEffects());
