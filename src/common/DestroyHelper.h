#pragma once
// Destroys a target object at the end of the frame or after a delay in game time. With no target set (or the one set
// already gone) the target is the component's own object, from then on.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class DestroyHelper : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

    void Destroy();
    void DestroyDelayed(float delay);

private:
    engine::GameObject* Target();
};
