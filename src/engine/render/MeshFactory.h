#pragma once
// The game's meshes, generated in code (the tree holds no model files). Every mesh is centred on its origin
// unless said otherwise and has normals and texture coordinates.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine::Meshes {

// A box of the given size.
std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
// A box whose edges are rounded with `radius` (clamped to half the smallest side), `segments` steps per quarter.
std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int segments = 4);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
// Along y; `height` is the full height including both caps.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int slices = 20, int capStacks = 6);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int slices = 24);
// In the x-z plane facing +y (a floor piece); uv (0,0) at -x,-z.
std::shared_ptr<Mesh> Quad(Vector2 size = {1, 1});
// In the x-y plane facing -z (towards a camera looking along +z); for billboards and screen quads.
std::shared_ptr<Mesh> QuadXY(Vector2 size = {1, 1});
// A flat ring in the x-z plane facing +y, between two radii (an inner radius of 0 gives a disc).
std::shared_ptr<Mesh> Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 32);
// A chequered board in the x-z plane facing +y: `columns` across x, `rows` along z, the cells' vertex colours
// alternating between `first` (at -x, -z) and `second`.
std::shared_ptr<Mesh> Checkerboard(Vector2 size, int columns, int rows, Vector4 first, Vector4 second);
// A crown: a ring band with `points` spikes; base on y = 0, about 1 wide and 0.8 high.
std::shared_ptr<Mesh> Crown(int points = 5);
// A die: a rounded cube of edge `size` with dimple pips on its six faces (1 opposite 6, 2 opposite 5, 3 opposite 4).
std::shared_ptr<Mesh> Dice(float size = 1.0f);

}  // namespace engine::Meshes
