#include "subsystems/environment/DiceTowerController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kRad2Deg = 57.29578f;
constexpr float kDieSpacing = 2;  // world units between the centres of two stacked dice
}  // namespace

void DiceTowerController::Start() { Place(); }

void DiceTowerController::Place() {
    if (!_collider) _collider = GetComponent<engine::BoxCollider>();
    Clear();

    engine::Transform* tower = transform();
    float height = StartOffset;
    if (DiceTemplate == nullptr && Dices > 0)
        engine::Log::Error("DiceTowerController on '{}': DiceTemplate is not set; the tower has no dice",
                      gameObject()->name);
    for (int i = 0; i < Dices && DiceTemplate != nullptr; ++i) {
        engine::GameObject* die = engine::Instantiate(*DiceTemplate);
        // The order of the draws is fixed so that a seeded run builds the same towers.
        const int a = engine::Random::Range(0, 4);
        const float b = engine::Random::Range(0.0f, 4.0f);
        const int c = engine::Random::Range(0, 4);
        const engine::Vector3 euler(static_cast<float>(a) * kPi * 0.5f * kRad2Deg, b * kPi * 2.0f * kRad2Deg,
                                    static_cast<float>(c) * kPi * 0.5f * kRad2Deg);
        die->transform()->SetRotation(engine::EulerToQuaternion(euler));
        // Dice stack along world up whatever the tower's own tilt, so a tilted tower still shows an upright column.
        die->transform()->SetPosition(tower->position() + engine::Vector3(0, 1, 0) * height);
        if (Material) {
            if (auto* renderer = die->GetComponent<engine::MeshRenderer>())
                renderer->SetSharedMaterial(Material);
            else
                engine::Log::Warning("DiceTowerController on '{}': DiceTemplate '{}' has no MeshRenderer for Material",
                                gameObject()->name, DiceTemplate->name);
        }
        die->transform()->SetParent(tower, true);
        height += kDieSpacing;
    }
    // Without dice built the column is still StartOffset + 2 x Dices tall: the collider describes the tower asked for.
    height = StartOffset + kDieSpacing * static_cast<float>(std::max(Dices, 0));

    engine::BoxCollider* box = _collider.Get();
    if (box == nullptr) return;  // a tower without a collider is decoration only
    const engine::Vector3 size = box->size();
    box->SetSize(engine::Vector3(size.x, height, size.z));
    box->SetCenter(engine::Vector3(0, static_cast<float>(Dices), 0));
}

void DiceTowerController::Clear() {
    engine::Transform* tower = transform();
    for (int i = tower->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(tower->GetChild(i)->gameObject());
}
