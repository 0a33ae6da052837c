/*
 * Creates the ring as a child of the movable body, so it travels with the racer, and gives the
 * root a cue holding both the aiming handler and the ring. Mesh and material are made on the first
 * call and shared by later ones.
 */
#include "game/assembly/ReadyRing.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "game/assembly/RacerBody.h"
#include "subsystems/aiming/AimReadyCue.h"

namespace {
constexpr float kInnerRadius = 0.42f;   // m: clear of the feet, which stand about 0.3 m apart
constexpr float kOuterRadius = 0.56f;   // m
constexpr float kAboveGround = 0.03f;   // m: over the tile's face, so that the two never fight for a pixel
constexpr engine::Color kGlow{1.0f, 0.88f, 0.2f, 0.85f};
}  // namespace

void AddReadyRing(engine::GameObject& root, engine::GameObject& body, AimingHandler& aiming) {
    static const auto mesh = engine::Meshes::Ring(kInnerRadius, kOuterRadius, 48);
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>(engine::Shaders::kUnlit, "ReadyRing");
        m->SetColorMain(kGlow);
        m->renderQueue = engine::RenderQueue::Transparent;
        return m;
    }();
    engine::GameObject* ring = body.scene().CreateGameObject("ReadyRing", body.transform());
    // The body's origin is at hip height, so the ring goes down by that much less its clearance:
    // 0.03 - 0.297 = -0.267 m.
    ring->transform()->SetLocalPosition({0, kAboveGround - kHipsAboveSoles, 0});
    auto* renderer = ring->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(material);
    // Starts hidden; the cue sits on the root, so switching the ring off leaves the cue's own
    // object active.
    ring->SetActive(false);

    auto* cue = root.AddComponent<AimReadyCue>();
    cue->aiming = &aiming;
    cue->cue = ring;
}
