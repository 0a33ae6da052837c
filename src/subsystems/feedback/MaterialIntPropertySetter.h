#pragma once
// Sets one integer property on one renderer's own material (a mode or a switch of its shader), leaving other
// renderers that share the material as they are.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Renderer;
}  // namespace engine

class MaterialIntPropertySetter : public engine::Component {
public:
    std::string propertyName;

    // Scene data: the renderer to change.
    void SetRenderer(engine::Renderer* target);

    void SetInt(int value);

private:
    engine::Ref<engine::Renderer> renderer;
};
