#pragma once
// A switch button over a shared bool: a press flips the variable (Toggle), and the picture follows the variable
// when UpdateSprite runs (scene data attaches it to the variable's changes).
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Korvane::Managers {

class ToggleButtonBehaviour : public engine::Component {
public:
    engine::SpriteRef onSprite;
    engine::SpriteRef offSprite;
    engine::SpriteRef pressedSprite;  // optional
    BoolVariable* toggleVariable = nullptr;
    engine::Ref<engine::Image> image;    // this object's image when left empty
    engine::Ref<engine::Button> button;  // this object's button when left empty

    void Start() override;

    void Toggle();
    void UpdateSprite();

private:
    void CacheComponenents();
    void UpdateButton();
};

}  // namespace Korvane::Managers
