/*
 * Builds four particle prefabs and hooks them up to a racer. StandardRacerEffects makes the set on
 * its first call, each prefab from the same parametrised burst, and AddRacerEffects puts an
 * FXManager on the racer's root, points it at that shared set and subscribes it to three of the
 * racer's channels. The landing template gets no subscription here. The racer's RacerChannels must
 * exist before AddRacerEffects runs, because it is passed in by reference.
 */
#include "game/racer/RacerEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "feedback/FXManager.h"
#include "game/racer/RacerChannels.h"

namespace {
using engine::Color;
using engine::ParticleShapeType;
using engine::Vector3;

// One burst of short-lived particles; every effect is a variation of this.
struct Burst {
    ParticleShapeType shape;
    Vector3 shapeScale;
    float count;
    float speed;     // m/s
    float lifetime;  // s
    float size;      // m
    Color color;
    float gravity;   // times the world's
};

// The burst is captured by value, so the prefab can build copies long after the argument is gone.
engine::Prefab BurstTemplate(const char* name, Burst burst) {
    return engine::Prefab{name, [burst](engine::GameObject& root) {
                              auto* particles = root.AddComponent<engine::ParticleSystem>();
                              particles->main.duration = burst.lifetime;
                              particles->main.loop = false;
                              particles->main.playOnAwake = true;
                              particles->main.startLifetime = burst.lifetime;
                              particles->main.startSpeed = burst.speed;
                              particles->main.startSize = burst.size;
                              particles->main.startColor = burst.color;
                              // Only the alpha differs from the start colour, so particles fade
                              // out without changing hue.
                              particles->main.endColor = burst.color.WithAlpha(0);
                              particles->main.gravityModifier = burst.gravity;
                              // The cap equals the burst's size, so the whole burst fits: 14
                              // particles for a jump, 24 for a teleport.
                              particles->main.maxParticles = static_cast<int>(burst.count);
                              particles->shape.shapeType = burst.shape;
                              particles->shape.scale = burst.shapeScale;
                              particles->emission.bursts = {{0, burst.count}};
                          }};
}
}  // namespace

const RacerEffectTemplates& StandardRacerEffects() {
    // The initialisers follow the field order of RacerEffectTemplates: jump, landing, minus, plus.
    // Swapping two still compiles but shows the wrong burst.
    static const RacerEffectTemplates templates{
        BurstTemplate("JumpEffect", {ParticleShapeType::Sphere, {0.6f, 0.1f, 0.6f}, 14, 1.5f, 0.5f, 0.25f,
                                     {0.85f, 0.82f, 0.75f, 0.8f}, 0}),
        BurstTemplate("LandingEffect", {ParticleShapeType::Sphere, {0.8f, 0.1f, 0.8f}, 20, 2.5f, 0.6f, 0.3f,
                                        {0.85f, 0.82f, 0.75f, 0.8f}, 0.3f}),
        BurstTemplate("MinusEffect", {ParticleShapeType::Box, {0.8f, 0.1f, 0.8f}, 24, 1.5f, 0.8f, 0.2f,
                                      {0.95f, 0.25f, 0.2f, 1}, 0.5f}),
        BurstTemplate("PlusEffect", {ParticleShapeType::Box, {0.8f, 0.1f, 0.8f}, 24, 3.0f, 0.8f, 0.2f,
                                     {0.3f, 0.95f, 0.4f, 1}, 0.2f}),
    };
    return templates;
}

FXManager* AddRacerEffects(engine::GameObject& root, engine::GameObject& body, RacerChannels& channels) {
    const RacerEffectTemplates& templates = StandardRacerEffects();
    auto* fx = root.AddComponent<FXManager>();
    fx->jumpTemplate = &templates.jump;
    fx->landingTemplate = &templates.landing;
    fx->minusTemplate = &templates.minus;
    fx->plusTemplate = &templates.plus;
    fx->body = body.transform();
    // 1.2 s outlasts the longest particle lifetime above, 0.8 s.
    fx->delay = kRacerEffectLife;
    channels.endCharge.AddListener(fx, &FXManager::OnJump);
    channels.OnPositiveTeleport.AddListener(fx, &FXManager::GetPlus);
    channels.OnNegativeTeleport.AddListener(fx, &FXManager::GetMinus);
    return fx;
}
