/*
 * Puts an isPlaying check in front of Play, on a target looked up again at each call.
 */
#include "subsystems/feedback/ParticleSystemHelper.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ParticleSystemHelper::SetParticleSystemTarget(engine::ParticleSystem* target) { particleSystemTarget = target; }

engine::ParticleSystem* ParticleSystemHelper::target() const { return particleSystemTarget.Get(); }

void ParticleSystemHelper::OnValidate() {
    // Fills only an empty target, so repeated calls keep one that was set earlier.
    if (!particleSystemTarget) particleSystemTarget = GetComponent<engine::ParticleSystem>();
}

void ParticleSystemHelper::PlayIfNotPlaying() {
    engine::ParticleSystem* system = particleSystemTarget.Get();
    if (system && !system->isPlaying()) system->Play();
}
