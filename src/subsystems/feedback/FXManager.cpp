#include "subsystems/feedback/FXManager.h"

#include "common/HiddenCopy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace {
bool IsLandingSurface(const engine::GameObject* other) {
    return other && (other->CompareTag("Tile") || other->CompareTag("Ground"));
}
}  // namespace

void FXManager::Start() {
    if (poolSize <= 0) return;
    const engine::Prefab* sources[] = {jumpTemplate, landingTemplate, minusTemplate, plusTemplate};
    for (size_t i = 0; i < pools.size(); ++i) {
        Pool& pool = pools[i];
        pool.source = sources[i];
        if (!pool.source) continue;
        for (int n = 0; n < poolSize; ++n) {
            pool.copies.push_back({Korvane::MakeHiddenCopy(*scene(), *pool.source, transform()), -1});
        }
    }
}

void FXManager::Update() {
    const double now = engine::Time::timeAsDouble();
    for (Pool& pool : pools)
        for (Pooled& p : pool.copies)
            if (p.hideAt >= 0 && now >= p.hideAt) {
                if (engine::GameObject* copy = p.copy.Get()) copy->SetActive(false);
                p.hideAt = -1;
            }
}

FXManager::Pool* FXManager::PoolOf(const engine::Prefab* effectTemplate) {
    for (Pool& pool : pools)
        if (pool.source == effectTemplate && !pool.copies.empty()) return &pool;
    return nullptr;
}

void FXManager::ShowPooled(Pool& pool, engine::Vector3 point) {
    // The oldest copy goes first; one still showing starts over at the new place.
    Pooled& p = pool.copies[pool.next];
    pool.next = (pool.next + 1) % pool.copies.size();
    engine::GameObject* copy = p.copy.Get();
    if (!copy) return;
    copy->SetActive(false);
    copy->transform()->SetPosition(point);
    copy->SetActive(true);
    if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) {
        particles->Stop();
        particles->Clear();
        particles->Play();
    }
    p.hideAt = engine::Time::timeAsDouble() + delay;
}

void FXManager::OnJump() {
    SpawnUnderBody(jumpTemplate);
    isJumping = true;
}

void FXManager::OnLanding(engine::Vector3 point) { SpawnEffect(landingTemplate, point); }

void FXManager::GetMinus() { SpawnUnderBody(minusTemplate); }

void FXManager::GetPlus() { SpawnUnderBody(plusTemplate); }

void FXManager::OnContactBegin(const engine::Collision& contact) {
    // The collider's own object carries the tag: a tile's collider may sit below a piece that has the body.
    const engine::GameObject* other = contact.collider ? contact.collider->gameObject() : contact.gameObject;
    if (!IsLandingSurface(other) || !isJumping) return;
    isJumping = false;
    // A begin message always has a point; should one arrive without, the effect goes where this racer is.
    const engine::Vector3 point =
        contact.contactCount() > 0 ? contact.GetContact(0).point : transform()->position();
    SpawnEffect(landingTemplate, point);
}

void FXManager::SpawnUnderBody(const engine::Prefab* effectTemplate) {
    const engine::Transform* moving = body.Get();
    if (!moving) return;
    const engine::Vector3 at = moving->position();
    SpawnEffect(effectTemplate, {at.x, 0.0f, at.z});
}

void FXManager::SpawnEffect(const engine::Prefab* effectTemplate, engine::Vector3 point) {
    if (!effectTemplate) return;
    if (Pool* pool = PoolOf(effectTemplate)) {
        ShowPooled(*pool, point);
        return;
    }
    // The copy keeps whatever rotation its template gives it; only its place is ours. It is placed before it
    // wakes, so its components start where the effect shows.
    const engine::Prefab placed{effectTemplate->name, [effectTemplate, point](engine::GameObject& root) {
                                    if (effectTemplate->build) effectTemplate->build(root);
                                    root.transform()->SetPosition(point);
                                }};
    engine::GameObject* copy = scene()->Instantiate(placed);
    // Nothing keeps the copy: the engine takes it away once its time is up.
    scene()->Destroy(copy, delay);
}
