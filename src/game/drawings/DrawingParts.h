#pragma once
// The pieces the developer's trajectory drawings are made of: their lines, the test ball, the fixed arc's dot, the
// obstacles the simulated throw meets and the controller's landing ring. The balls and the obstacles sit on a
// layer of their own that meets nothing of the race (racers, track, goals): a test ball thrown into the race's
// world flies through it without touching anything.
#include "engine/core/Prefab.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"

namespace engine {
class GameObject;
class PhysicsWorld;
class Transform;
}  // namespace engine

inline constexpr int kDrawingsLayer = 10;
inline constexpr engine::LayerMask kDrawingsLayerMask = engine::LayerMask::Of(kDrawingsLayer);

// Keeps the drawings' layer apart from the race's in `world` (queries still see it).
void SeparateDrawingsLayer(engine::PhysicsWorld& world);

// A line in `colour`, `pixels` wide on the picture, drawn over the racers' own aiming arc.
engine::LineRenderer* AddDrawingLine(engine::GameObject& object, engine::Color colour, float pixels);

engine::Prefab MakeTestBall();
engine::Prefab MakeArcDot();
// A solid lit box of `size` on the drawings' layer, `centre` in world units.
engine::GameObject* AddObstacle(engine::Transform& parent, const char* name, engine::Vector3 centre,
                                engine::Vector3 size);
// A flat ring lying on its object's x-z plane, a little above it.
engine::GameObject* AddLandingRing(engine::Transform& parent, engine::Color colour);
