/*
 * Breaks targets and shows an effect where each one stood. Start fills a stock of hidden effects,
 * OnHit draws from it through TakeEffect, and nothing refills it: a used effect is destroyed after
 * its lifetime. GetStandingObject is a separate query on the physics world.
 */
#include "subsystems/race/rules/TargetManager.h"

#include "common/CommonUtilities.h"
#include "common/HiddenCopy.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr float kRayHeight = 1.0f;     // units above the holder the ray starts
constexpr float kRayLength = 10.0f;    // units
constexpr float kFxLifetime = 1.0f;    // seconds
}  // namespace

void TargetManager::Start() {
    if (!fx) return;
    for (size_t n = CommonUtilities::FindObjectsWithTag(*transform(), "Target").size(); n > 0; --n)
        readyEffects_.emplace_back(Korvane::MakeHiddenCopy(*scene(), *fx, transform()));
}

// Needs fx to be set, since an empty stock falls back to instantiating it.
engine::GameObject* TargetManager::TakeEffect(engine::Vector3 at) {
    while (!readyEffects_.empty()) {
        engine::GameObject* effect = readyEffects_.back().Get();
        readyEffects_.pop_back();
        // A prepared effect may have been destroyed meanwhile; its entry is dropped and the next
        // one tried.
        if (!effect) continue;
        effect->transform()->SetPosition(at);
        effect->SetActive(true);
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
            particles->Clear();
            particles->Play();
        }
        return effect;
    }
    return scene()->Instantiate(*fx, at, engine::kIdentityRotation);
}

void TargetManager::OnHit(engine::GameObject* target) {
    isHit = true;
    if (!target) return;
    // Hit once only: the collider goes now, the object at the end of the frame (others still read it this frame).
    if (auto* collider = target->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (fx) {
        engine::Transform* t = target->transform();
        // Read while the target still exists; a target without children uses its own position.
        const engine::Vector3 at = t->childCount() > 0 ? t->GetChild(0)->position() : t->position();
        engine::GameObject* effect = TakeEffect(at);
        scene()->Destroy(effect, kFxLifetime);
    }
    scene()->Destroy(target);
}

engine::GameObject* TargetManager::GetStandingObject() const {
    const engine::Transform* t = transform();
    engine::RaycastHit hit;
    // Starting above the holder lets the ray meet a surface level with it. An upright holder at y
    // = 3 is searched from y = 4 down to -6.
    if (!engine::PhysicsWorld::Of(*scene()).Raycast(t->position() + t->up() * kRayHeight, engine::Vec3::down, hit,
                                                    kRayLength, layer))
        return nullptr;
    return hit.colliderObject();
}
