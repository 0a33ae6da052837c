/*
 * Instantiates a template, hides it at once, then does its first-use work while it is inactive.
 */
#include "common/HiddenCopy.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace Korvane {

engine::GameObject* MakeHiddenCopy(engine::Scene& scene, const engine::Prefab& source, engine::Transform* parent) {
    engine::GameObject* copy = scene.Instantiate(source, parent);
    copy->SetActive(false);
    if (auto* animator = copy->GetComponent<engine::Animator>()) animator->BindNow();
    std::vector<engine::ParticleSystem*> particles;
    // The true argument includes inactive objects; the copy was deactivated above, so a search of
    // active ones would miss its particle systems.
    copy->GetComponentsInChildren(particles, true);
    for (engine::ParticleSystem* p : particles) {
        p->Play();
        p->Stop();
    }
    return copy;
}

}  // namespace Korvane
