#pragma once
// Something an interface draws on a RectTransform: the base of images and text labels.
// A graphic with `raycastTarget` on is what the pointer query finds; events then go to the handlers on it or
// its ancestors (a button's caption is part of the button). A graphic on an object without a RectTransform
// fills the rectangle its parent lays children out in.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class UiMesh;
class RectTransform;
class Material;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Images only: drawn through this material's shader instead of the interface's own (a screen fade reading
    // "_Progress"). Text always draws with the interface's distance-field shader.
    // Shared, not copied: whoever changes its properties changes what every graphic using it shows.
    // The shader gets the interface's vertices (aPosition in pixels, aUv, aColor) and "_MainTex" is the sprite.
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    // Appends this graphic's quads for the local rectangle `localRect` (relative to its pivot), mapped to the
    // target space by `localToTarget`.
    virtual void Populate(UiMesh& mesh, const Rect& localRect, const Matrix4& localToTarget) = 0;
};

}  // namespace engine
