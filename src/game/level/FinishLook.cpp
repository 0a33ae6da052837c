#include "game/level/FinishLook.h"

#include <memory>

#include "common/AutoRotator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"

namespace {

using engine::Vector3;
using engine::Vector4;

// Units; the gate's parts measured from the finish volume's floor (its centre less half its height).
constexpr float kPostRadius = 0.13f;
constexpr float kPostOutside = 0.25f;    // beyond the volume's side, so that no racer lands on a post's foot
constexpr float kGateAbove = 1.5f;       // the banner's top over the volume's top: racers pass well under it
constexpr float kBannerHeight = 0.7f;
constexpr float kBannerDepth = 0.2f;
constexpr float kLineDepth = 0.6f;       // the chequered strip along the track
constexpr float kLineLift = 0.015f;      // over the track's surface
constexpr int kBannerCells = 12;         // chequer cells across the banner (two rows)
constexpr float kCrownSize = 0.6f;       // the crown on the chair's back
constexpr float kCrownTurn = 70;         // degrees per second

std::shared_ptr<engine::Material> Lit(const char* name, engine::Color colour, float gloss) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::kLit, name);
    m->SetColorMain(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Meshes and materials every finish shares; made on first use, kept for the run.
struct Look {
    std::shared_ptr<engine::Material> gold = Lit("Finish Gold", {1.0f, 0.8f, 0.2f, 1}, 0.9f);
    std::shared_ptr<engine::Material> red = Lit("Finish Red", {0.92f, 0.22f, 0.3f, 1}, 0.6f);
    std::shared_ptr<engine::Material> chequer = Lit("Finish Chequer", engine::Color::White(), 0.3f);
    std::shared_ptr<engine::Material> cushion = Lit("Chair Cushion", {0.85f, 0.2f, 0.35f, 1}, 0.5f);
    std::shared_ptr<engine::Mesh> ball = engine::Meshes::Sphere(0.22f, 16, 10);
    std::shared_ptr<engine::Mesh> box = engine::Meshes::RoundedBox({1, 1, 1}, 0.08f, 2);
    std::shared_ptr<engine::Mesh> spot = engine::Meshes::Ring(0, 0.6f, 40);
    std::shared_ptr<engine::Mesh> crown = engine::Meshes::Crown(5);
    static const Look& Get() {
        static const Look look;
        return look;
    }
};

constexpr Vector4 kBlack{0.08f, 0.08f, 0.1f, 1};
constexpr Vector4 kWhite{1, 1, 1, 1};

engine::GameObject* Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, Vector3 position, Vector3 scale = {1, 1, 1},
                         Vector3 euler = {0, 0, 0}) {
    engine::GameObject* go = parent.scene().CreateGameObject(name, parent.transform());
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace

void BuildFinishGate(engine::GameObject& finish, Vector3 size) {
    const Look& look = Look::Get();
    engine::GameObject* gate = finish.scene().CreateGameObject(FinishNames::kGate, finish.transform());
    const float floor = -size.y * 0.5f;
    const float height = size.y + kGateAbove;
    const float halfSpan = size.x * 0.5f + kPostOutside;

    // Posts and banner differ in size from gate to gate: their meshes are made for this gate.
    const auto post = engine::Meshes::Cylinder(kPostRadius, height, 16);
    for (float side : {-1.0f, 1.0f}) {
        const char* name = side < 0 ? FinishNames::kPostLeft : FinishNames::kPostRight;
        engine::GameObject* p = Part(*gate, name, post, look.gold, {side * halfSpan, floor + height * 0.5f, 0});
        Part(*p, "Ball", look.ball, look.gold, {0, height * 0.5f + 0.1f, 0});
    }

    const float bannerWidth = halfSpan * 2 + kPostRadius * 2;
    const float bannerY = floor + height - kBannerHeight * 0.5f;
    Part(*gate, FinishNames::kBanner, look.box, look.red, {0, bannerY, 0}, {bannerWidth, kBannerHeight, kBannerDepth});
    // The chequer faces the racers coming in and the end camera looking back; children of the gate, not of the
    // scaled banner.
    const engine::Vector2 faceSize{bannerWidth - 0.3f, kBannerHeight - 0.2f};
    const auto face = engine::Meshes::Checkerboard(faceSize, kBannerCells, 2, kBlack, kWhite);
    for (float side : {-1.0f, 1.0f})
        Part(*gate, "Chequer", face, look.chequer, {0, bannerY, side * (kBannerDepth * 0.5f + 0.005f)}, {1, 1, 1},
             {side * 90.0f, 0, 0});

    const auto line = engine::Meshes::Checkerboard({size.x, kLineDepth}, kBannerCells, 2, kBlack, kWhite);
    Part(*gate, FinishNames::kLine, line, look.chequer, {0, floor + kLineLift, 0});
}

void BuildWinnersChair(engine::GameObject& chair) {
    const Look& look = Look::Get();
    // The late arrivals' seat, one unit along the chair's forward, with its back beyond it and the crown on top.
    Part(chair, "Seat", look.box, look.cushion, {0, 0.25f, 1}, {0.8f, 0.5f, 0.8f});
    Part(chair, "Back", look.box, look.gold, {0, 0.8f, 1.45f}, {0.8f, 1.1f, 0.14f});
    Part(chair, FinishNames::kSpot, look.spot, look.gold, {0, 0.02f, 0});
    engine::GameObject* crown =
        Part(chair, FinishNames::kCrown, look.crown, look.gold, {0, 1.38f, 1.45f}, Vector3(kCrownSize));
    crown->AddComponent<AutoRotator>()->Speed = {0, kCrownTurn, 0};
}
