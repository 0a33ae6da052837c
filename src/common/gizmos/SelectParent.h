#pragma once
// An aid for picking objects in a scene editor; does nothing while the game runs.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class SelectParent : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetSelection;
};
