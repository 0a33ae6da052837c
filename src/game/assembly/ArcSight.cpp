#include "game/assembly/ArcSight.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ShaderNames.h"
#include "subsystems/aiming/TestTrajectory.h"
#include "subsystems/race/board/TileController.h"

namespace {
using engine::Vector3;
using engine::Vector4;

constexpr float kStartPixels = 10;      // the ribbon's width by the racer, in pixels of the picture
constexpr float kEndPixels = 7;         // and where it lands
constexpr float kOutlineShare = 0.4f;   // of the half width, drawn dark at each edge
constexpr float kMarkerLift = 0.03f;    // units off the hit surface: over a tile's printed number
constexpr float kTintWhite = 0.3f;      // the tint is the landing's colour lightened by this much white
constexpr float kTintShare = 0.65f;     // and covers this share of the tile's own background
// The marker's rings, in units: a dark ring, and the coloured one lying on it a little higher.
constexpr float kEdgeInner = 0.2f, kEdgeOuter = 0.54f;
constexpr float kRingInner = 0.27f, kRingOuter = 0.46f;
constexpr int kArcOrder = 1;  // over the tiles' numbers and the racers' effects, the arc draws last

std::shared_ptr<engine::Material> Unlit(const char* name, engine::Color colour) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::kUnlit, name);
    m->SetColorMain(colour);
    m->cullBackFaces = false;  // flat rings seen from either side of a target's face
    return m;
}

engine::MeshRenderer* Ring(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, float lift) {
    engine::GameObject* go = parent.scene().CreateGameObject(name, parent.transform());
    go->transform()->SetLocalPosition({0, lift, 0});
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    r->SetEnabled(false);
    return r;
}
}  // namespace

void ArcSight::LateUpdate() {
    const TestTrajectory* p = probe.Get();
    const engine::LineRenderer* l = line.Get();
    const bool drawn = p && l && l->positionCount() >= 2;
    const bool hits = drawn && p->hasHit();
    engine::GameObject* hit = hits ? p->currentTargetObject.Value().Get() : nullptr;
    Colour(drawn ? ArcLandingOf(hit) : ArcLanding::Nothing);
    ShowMarker(hits);
    ShowTint(hit && hit->CompareTag("Tile") ? hit : nullptr);
}

void ArcSight::Colour(ArcLanding landing) {
    if (coloured_ && landing == shown_) return;
    coloured_ = true;
    shown_ = landing;
    const engine::Color c = palette.Of(landing);
    if (engine::LineRenderer* l = line.Get()) l->startColor = l->endColor = c;
    if (markerColour) markerColour->SetColorMain(c);
}

void ArcSight::ShowMarker(bool shown) {
    engine::GameObject* m = marker.Get();
    if (!m) return;
    markerShown_ = shown;
    for (const engine::Ref<engine::MeshRenderer>& part : {markerEdge, markerRing})
        if (engine::MeshRenderer* r = part.Get()) r->SetEnabled(shown);
    if (!shown) return;
    const TestTrajectory& p = *probe;
    const Vector3 normal = glm::normalize(p.hitNormal());
    m->transform()->SetPositionAndRotation(p.hitPoint() + normal * kMarkerLift,
                                           glm::rotation(engine::Vec3::up, normal));
}

void ArcSight::ShowTint(engine::GameObject* tile) {
    if (tile == tinted_.Get()) return;
    // The tile's own colours come from its look again, not from a copy taken when the tint began: the look may have
    // changed since (the colour-blind-safe colours switched on, a trap thrown onto the tile).
    if (TileController* previous = tintedLabel_.Get()) previous->RestyleSurface();
    tinted_.Reset();
    tintedLabel_.Reset();
    auto* label = tile ? tile->GetComponent<TileController>() : nullptr;
    engine::MeshRenderer* surface = label ? label->Mesh.Get() : nullptr;
    if (!surface) return;
    tinted_ = tile;
    tintedLabel_ = label;
    surface->GetPropertyBlock(tintBlock_);
    const Vector4 own = label->ShownStyle().background.ToVector4();
    const Vector4 light = glm::mix(palette.Of(shown_).ToVector4(), Vector4(1), kTintWhite);
    tintBlock_.SetColor(engine::ShaderProps::kBackground, engine::Color::FromVector4(glm::mix(own, light, kTintShare)));
    surface->SetPropertyBlock(tintBlock_);
}

ArcSight* AddArcSight(engine::GameObject& probeObject, TestTrajectory& probe, engine::LineRenderer& line,
                      const ArcPalette& palette) {
    line.widthInPixels = true;
    line.startWidth = kStartPixels;
    line.endWidth = kEndPixels;
    line.sortingOrder = kArcOrder;
    if (engine::Material* m = line.sharedMaterial().get()) {
        m->SetColor(engine::ShaderProps::kOutlineColor, palette.outline);
        m->SetFloat(engine::ShaderProps::kOutlineWidth, kOutlineShare);
    }

    static const auto edgeMesh = engine::Meshes::Ring(kEdgeInner, kEdgeOuter, 40);
    static const auto ringMesh = engine::Meshes::Ring(kRingInner, kRingOuter, 40);
    engine::Scene& scene = probeObject.scene();
    engine::GameObject* marker = scene.CreateGameObject("LandingMarker", probeObject.transform());
    auto colour = Unlit("Landing Ring", palette.tile);
    engine::MeshRenderer* edge = Ring(*marker, "Edge", edgeMesh, Unlit("Landing Edge", palette.outline), 0);
    engine::MeshRenderer* ring = Ring(*marker, "Ring", ringMesh, colour, 0.005f);

    auto* sight = probeObject.AddComponent<ArcSight>();
    sight->probe = &probe;
    sight->line = &line;
    sight->marker = marker;
    sight->markerEdge = edge;
    sight->markerRing = ring;
    sight->markerColour = colour;
    sight->palette = palette;
    return sight;
}
