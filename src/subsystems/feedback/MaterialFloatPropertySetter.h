#pragma once
// Sets one float property on one renderer's own material, at once or as a tween over `duration` seconds of game
// time. Writes go to the renderer's own copy of its material, so renderers sharing the asset keep their look.
#include <string>

#include "common/channels/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class Renderer;
}  // namespace engine

class MaterialFloatPropertySetter : public engine::Component {
public:
    std::string propertyName;
    float duration = 1;                      // seconds
    engine::Ease ease = engine::Ease::Unset;  // the tween library's default ease

    // Scene data: the renderer to change, and what runs when a tween completes.
    void SetRenderer(engine::Renderer* target);
    Korvane::VoidCallbackList& onCompleteCallbacks() { return onComplete; }

    void SetFloat(float value);
    // From the material's current value to `toValue`. Without a renderer nothing runs and nothing completes.
    void SetFloatTween(float toValue);

private:
    engine::Ref<engine::Renderer> renderer;
    Korvane::VoidCallbackList onComplete;
};
