/*
 * Looks the renderer and its material up on each call, so a write does nothing once either is
 * missing.
 */
#include "subsystems/feedback/MaterialIntPropertySetter.h"

#include "engine/render/Renderer.h"

void MaterialIntPropertySetter::SetRenderer(engine::Renderer* target) { renderer = target; }

void MaterialIntPropertySetter::SetInt(int value) {
    engine::Renderer* target = renderer.Get();
    if (!target) return;
    if (engine::Material* own = target->material()) own->SetInt(propertyName, value);
}
