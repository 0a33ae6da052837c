#pragma once
// One tower of stacked dice: copies of DiceTemplate, each lying on a random face with a random yaw, stacked 2 units
// apart along world up (not the tower's own up) from StartOffset above the tower's position, with the tower's box collider fitted to the column.
// The dice are built anew before the tower's first frame, so each play of a scene draws a new tower.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace engine {
class BoxCollider;
class Material;
}  // namespace engine

class DiceTowerController : public engine::Component {
public:
    const engine::Prefab* DiceTemplate = nullptr;  // one die; carries a MeshRenderer when Material is set
    std::shared_ptr<engine::Material> Material;    // optional; given to every die as its shared material
    int Dices = 5;                                 // dice in the tower
    float StartOffset = 1;                         // world units from the tower's position to the first die

    void Start() override;

    // Destroys the current dice at once, builds Dices new ones and fits the collider.
    void Place();
    // Destroys every child object at once, last child first.
    void Clear();

private:
    engine::Ref<engine::BoxCollider> _collider;
};
