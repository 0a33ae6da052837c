/*
 * Forwards three calls to one particle system, each doing nothing while the reference is empty.
 */
#include "subsystems/feedback/ParticlesController.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ParticlesController::Start() {
    // A system assigned before this runs is kept, and the object is not searched.
    if (!particle) particle = GetComponent<engine::ParticleSystem>();
}

void ParticlesController::Play() {
    if (engine::ParticleSystem* system = particle.Get()) system->Play();
}

void ParticlesController::Stop() {
    if (engine::ParticleSystem* system = particle.Get()) system->Stop();
}

void ParticlesController::Clear() {
    if (engine::ParticleSystem* system = particle.Get()) system->Clear();
}
