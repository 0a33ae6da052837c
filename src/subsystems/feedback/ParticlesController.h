#pragma once
// Lets scene wiring play, stop and clear one particle system. With none set, it takes the one on its own object
// before its first frame.
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class ParticlesController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;

    void Start() override;

    void Play();
    void Stop();
    // Removes every live particle.
    void Clear();
};
