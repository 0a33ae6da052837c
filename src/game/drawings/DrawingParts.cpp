/*
 * Builds the small objects used with drawings: outlined lines, test balls, arc dots, box obstacles
 * and landing rings. The two prefab makers return a name and a function that fits out an object,
 * while the Add functions work on the scene at once and return what they made. Materials are
 * shared through function statics where the colour is fixed; lines and rings get their own. Balls
 * and obstacles stay clear of the race only in a physics world that has been given to
 * SeparateDrawingsLayer.
 */
#include "game/drawings/DrawingParts.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "game/level/LevelLayers.h"

namespace {
constexpr float kBallRadius = 0.12f;       // m
constexpr float kBallMass = 0.5f;          // kg
constexpr float kBallLife = 4;             // s a thrown test ball stays
constexpr float kRingLift = 0.02f;         // m off the surface it lies on
constexpr int kOverArc = 2;                // drawn after the racers' aiming arc
constexpr float kOutlineShare = 0.35f;     // of the half width, dark at each edge
constexpr engine::Color kOutline{0.08f, 0.06f, 0.12f, 1};

std::shared_ptr<engine::Material> Solid(const char* shader, const char* name, engine::Color colour) {
    auto m = std::make_shared<engine::Material>(shader, name);
    m->SetColorMain(colour);
    return m;
}
}  // namespace

void SeparateDrawingsLayer(engine::PhysicsWorld& world) {
    // Only these three pairs are switched off. The drawings layer's contact with itself is left as
    // it is, which is what lets a ball meet an obstacle.
    for (int raceLayer : {0, kTrackLayer, kGoalLayer}) world.IgnoreLayerCollision(kDrawingsLayer, raceLayer);
}

engine::LineRenderer* AddDrawingLine(engine::GameObject& object, engine::Color colour, float pixels) {
    auto* line = object.AddComponent<engine::LineRenderer>();
    auto material = std::make_shared<engine::Material>(engine::Shaders::kLine, "Drawing");
    material->SetColor(engine::ShaderProps::kOutlineColor, kOutline);
    // The outline lies inside the given width: a 6 pixel line has a half width of 3, of which
    // 0.35, about 1 pixel, is dark at each edge.
    material->SetFloat(engine::ShaderProps::kOutlineWidth, kOutlineShare);
    line->SetSharedMaterial(std::move(material));
    line->widthInPixels = true;
    // With widthInPixels set, these widths are read as pixels and not as metres.
    line->startWidth = line->endWidth = pixels;
    line->startColor = line->endColor = colour;
    line->sortingOrder = kOverArc;
    return line;
}

engine::Prefab MakeTestBall() {
    // Made on the first call and kept until the program ends, so the function below can use mesh
    // and material without capturing them, and the balls share one of each.
    static const auto mesh = engine::Meshes::Sphere(kBallRadius, 16, 10);
    static const auto material = Solid(engine::Shaders::kLit, "Test Ball", {1.0f, 0.45f, 0.1f, 1});
    return {"TestBall", [](engine::GameObject& root) {
                root.SetLayer(kDrawingsLayer);
                root.AddComponent<engine::SphereCollider>()->SetRadius(kBallRadius);
                root.AddComponent<engine::Rigidbody>()->SetMass(kBallMass);
                auto* r = root.AddComponent<engine::MeshRenderer>();
                r->mesh = mesh;
                r->SetSharedMaterial(material);
                // The removal is booked while the ball is being built, so nobody has to keep track
                // of it; a pointer to a ball must not be used beyond its 4 seconds.
                root.scene().Destroy(&root, kBallLife);
            }};
}

engine::Prefab MakeArcDot() {
    // A radius of 0.5 makes the dot 1 across, so the scale given to a dot is also its diameter.
    static const auto mesh = engine::Meshes::Sphere(0.5f, 12, 8);
    // Built in a lambda that runs once, so the render queue is already set when the first dot uses
    // the material.
    static const auto material = [] {
        auto m = Solid(engine::Shaders::kUnlit, "Arc Dot", {1.0f, 0.55f, 0.85f, 1});
        m->renderQueue = engine::RenderQueue::Transparent;  // the dots fade along the arc
        return m;
    }();
    // A dot gets no collider and no body: it is only seen and takes no part in the physics.
    return {"ArcDot", [](engine::GameObject& root) {
                auto* r = root.AddComponent<engine::MeshRenderer>();
                r->mesh = mesh;
                r->SetSharedMaterial(material);
            }};
}

engine::GameObject* AddObstacle(engine::Transform& parent, const char* name, engine::Vector3 centre,
                                engine::Vector3 size) {
    static const auto material = Solid(engine::Shaders::kLit, "Obstacle", {0.55f, 0.6f, 0.7f, 1});
    engine::GameObject* go = parent.gameObject()->scene().CreateGameObject(name, &parent);
    go->SetLayer(kDrawingsLayer);
    // Unlike the ring's local offset below, the centre is not taken relative to the parent.
    go->transform()->SetPosition(centre);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // The size goes into the mesh and the collider and not into the scale, so each obstacle needs
    // a mesh of its own, and the two must be given the same size to match.
    r->mesh = engine::Meshes::Box(size);
    r->SetSharedMaterial(material);
    return go;
}

// Returns the outer object, which the caller can place on a surface and turn. The ring is its
// child, so its lift of 0.02 follows the sign's own up direction and keeps it from flickering
// against the surface.
engine::GameObject* AddLandingRing(engine::Transform& parent, engine::Color colour) {
    static const auto mesh = engine::Meshes::Ring(0.12f, 0.22f, 32);
    engine::GameObject* sign = parent.gameObject()->scene().CreateGameObject("Sign", &parent);
    engine::GameObject* ring = sign->scene().CreateGameObject("Ring", sign->transform());
    ring->transform()->SetLocalPosition({0, kRingLift, 0});
    auto* r = ring->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    // Made per ring because the colour differs from call to call; a shared material would recolour
    // the earlier rings.
    auto material = Solid(engine::Shaders::kUnlit, "Landing Sign", colour);
    // The ring is flat, so with culling on it would vanish when seen from its back.
    material->cullBackFaces = false;
    r->SetSharedMaterial(std::move(material));
    return sign;
}
