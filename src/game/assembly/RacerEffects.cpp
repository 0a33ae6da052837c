/*
 * Builds the particle templates for a racer's four effects and hooks an FXManager up to them.
 * Tuning goes through MakeRacerEffects, which pairs each burst's sizes with a fixed shape and
 * colour; AddRacerEffects then hands the manager the templates' addresses and subscribes it to the
 * racer's channels. The built-in set is shared by every racer that is given no templates of its
 * own.
 */
#include "game/assembly/RacerEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/assembly/RacerChannels.h"
#include "subsystems/feedback/FXManager.h"

namespace {
using engine::Color;
using engine::ParticleShapeType;
using engine::Vector3;

// A burst's look, beside the sizes the tuning gives it.
struct BurstLook {
    ParticleShapeType shape;
    Color color;
};

// The look and the sizes are captured by value, because the prefab runs this recipe long after the
// arguments are gone.
engine::Prefab BurstTemplate(const char* name, BurstLook look, BurstTuning burst) {
    return engine::Prefab{name, [look, burst](engine::GameObject& root) {
                              auto* particles = root.AddComponent<engine::ParticleSystem>();
                              particles->main.duration = burst.lifetime;
                              particles->main.loop = false;
                              particles->main.playOnAwake = true;
                              particles->main.startLifetime = burst.lifetime;
                              particles->main.startSpeed = burst.speed;
                              particles->main.startSize = burst.size;
                              particles->main.startColor = look.color;
                              // Same colour with no alpha, so the particles fade out instead of
                              // vanishing.
                              particles->main.endColor = look.color.WithAlpha(0);
                              particles->main.gravityModifier = burst.gravity;
                              // The cap equals the burst, so one emission fits whole: the built-in
                              // jump allows 14 and emits 14 at time 0.
                              particles->main.maxParticles = static_cast<int>(burst.count);
                              particles->shape.shapeType = look.shape;
                              particles->shape.scale = burst.shapeScale;
                              particles->emission.bursts = {{0, burst.count}};
                          }};
}
}  // namespace

RacerEffectTemplates MakeRacerEffects(const RacerEffectsTuning& tuning) {
    constexpr Color kDust{0.85f, 0.82f, 0.75f, 0.8f};
    // The order must follow the fields of RacerEffectTemplates: the first four are all prefabs, so
    // a swapped pair would still compile and show the wrong effect.
    return RacerEffectTemplates{
        BurstTemplate("JumpEffect", {ParticleShapeType::Sphere, kDust}, tuning.jump),
        BurstTemplate("LandingEffect", {ParticleShapeType::Sphere, kDust}, tuning.landing),
        BurstTemplate("MinusEffect", {ParticleShapeType::Box, {0.95f, 0.25f, 0.2f, 1}}, tuning.minus),
        BurstTemplate("PlusEffect", {ParticleShapeType::Box, {0.3f, 0.95f, 0.4f, 1}}, tuning.plus),
        tuning.life,
    };
}

const RacerEffectTemplates& StandardRacerEffects() {
    // Built on the first call; later calls return the same object, so addresses taken from it stay
    // valid.
    static const RacerEffectTemplates templates = MakeRacerEffects({});
    return templates;
}

FXManager* AddRacerEffects(engine::GameObject& root, engine::GameObject& body, RacerChannels& channels,
                           const RacerEffectTemplates& templates) {
    auto* fx = root.AddComponent<FXManager>();
    fx->jumpTemplate = &templates.jump;
    fx->landingTemplate = &templates.landing;
    fx->minusTemplate = &templates.minus;
    fx->plusTemplate = &templates.plus;
    fx->body = body.transform();
    // With the built-in tuning this is 1.2 s against 0.8 s for the longest-lived particles, which
    // leaves 0.4 s to spare.
    fx->delay = templates.life;
    // A racer leaps at most every second or so and each effect lasts about that long: three copies of each are
    // always enough, made with the racer so that a race makes no objects for its effects.
    constexpr int kCopiesPerEffect = 3;
    fx->poolSize = kCopiesPerEffect;
    channels.endCharge.AddListener(fx, &FXManager::OnJump);
    channels.OnPositiveTeleport.AddListener(fx, &FXManager::GetPlus);
    channels.OnNegativeTeleport.AddListener(fx, &FXManager::GetMinus);
    return fx;
}
