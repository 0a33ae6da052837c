#include "subsystems/feedback/MaterialFloatPropertySetter.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

void MaterialFloatPropertySetter::SetRenderer(engine::Renderer* target) { renderer = target; }

void MaterialFloatPropertySetter::SetFloat(float value) {
    engine::Renderer* target = renderer.Get();
    if (!target) return;
    if (engine::Material* own = target->material()) own->SetFloat(propertyName, value);
}

void MaterialFloatPropertySetter::SetFloatTween(float toValue) {
    engine::Renderer* target = renderer.Get();
    if (!target || !target->material()) return;
    // The renderer may go while the tween runs: the tween is filed under it, so it dies with it, and each step
    // looks the material up again rather than holding on to it.
    const engine::Ref<engine::Renderer> ref = renderer;
    const int property = engine::PropertyToID(propertyName);
    const engine::Ref<MaterialFloatPropertySetter> self = this;
    engine::Tween::Float(
        [ref, property] {
            engine::Material* own = ref ? ref->material() : nullptr;
            return own ? own->GetFloat(property) : 0.0f;
        },
        [ref, property](float v) {
            if (engine::Material* own = ref ? ref->material() : nullptr) own->SetFloat(property, v);
        },
        toValue, duration)
        .SetTarget(target)
        .SetEase(ease)
        .OnComplete([self] {
            if (MaterialFloatPropertySetter* setter = self.Get()) setter->onComplete.Invoke();
        });
}
