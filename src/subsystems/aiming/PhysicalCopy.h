#pragma once
// A copy of an object's physical form in another scene, for a simulation scene that mirrors real obstacles: name,
// tag, layer and active flag, local pose, the box, sphere and capsule colliders with their materials, the rigid
// body's settings, the mesh renderers (mesh and shared material) and the same again for every child. Behaviours are
// not copied: the copy only takes up room and collides.
namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// The copy of `source` under `parent` (a root when null) in `into`. A root copy stands at the source's world pose
// with its world scale, so that it matches the source wherever that sits in its own hierarchy.
engine::GameObject* CopyPhysicalForm(const engine::GameObject& source, engine::Scene& into,
                                     engine::Transform* parent = nullptr);
