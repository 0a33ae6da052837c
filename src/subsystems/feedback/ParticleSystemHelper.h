#pragma once
// Plays a particle system from scene wiring unless it is already playing, so that a moment that repeats while the
// effect runs does not restart it.
//
// The target is set by scene data; when it is left empty, OnValidate fills it with the system on the component's own
// object. Scene data built in code calls OnValidate after editing the fields, as an editor would; adding the
// component runs it once too.
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class ParticleSystemHelper : public engine::Component {
public:
    void SetParticleSystemTarget(engine::ParticleSystem* target);
    engine::ParticleSystem* target() const;

    void Awake() override { OnValidate(); }
    void OnValidate();

    void PlayIfNotPlaying();

private:
    engine::Ref<engine::ParticleSystem> particleSystemTarget;
};
