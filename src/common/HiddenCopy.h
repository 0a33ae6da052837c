#pragma once
// A copy of a template made ahead of time and kept hidden until it is shown, so that showing it in play makes
// nothing: its animator has found its bones and its particle systems have sized their buffers (a first play and
// stop while hidden).
namespace engine {
class GameObject;
class Scene;
class Transform;
struct Prefab;
}  // namespace engine

namespace Korvane {

engine::GameObject* MakeHiddenCopy(engine::Scene& scene, const engine::Prefab& source,
                                   engine::Transform* parent = nullptr);

}  // namespace Korvane
