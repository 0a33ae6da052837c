#pragma once
// The material an interface image is drawn through, for images that a shader draws instead of their sprite (the
// shader fade). It sits on the image's object; the material is shared, not copied, so writing a property here is
// writing it for every user of that material.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Korvane {

class UiMaterial final : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;
};

}  // namespace Korvane
