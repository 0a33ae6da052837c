/*
 * Projects a followed world point through the main camera in each late update and writes it as a
 * centre-relative canvas position. Start must have fetched the camera, rectangle and canvas first.
 */
#include "subsystems/ui/UIScreenFromWorldTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void UIScreenFromWorldTarget::Start() {
    cam = engine::Camera::main();
    rect = GetComponent<engine::RectTransform>();
    canvas = GetComponentInParent<engine::Canvas>();
}

void UIScreenFromWorldTarget::LateUpdate() {
    engine::Transform* followed = target.Get();
    engine::Canvas* parentCanvas = canvas.Get();
    engine::RectTransform* element = rect.Get();
    // Without a target, canvas or rectangle the element keeps its last position.
    if (!followed || !parentCanvas || !element) return;
    const engine::Vector3 p = cam->WorldToScreenPoint(followed->position() + worldOffset);
    const float scale = parentCanvas->scaleFactor();
    // Screen pixels become canvas units: at width 1920, p.x 1160 and scale 2, x is (1160 - 960) /
    // 2 = 100 plus the offset.
    element->anchoredPosition = {
        (p.x - static_cast<float>(cam->pixelWidth()) * 0.5f) / scale + screenOffset.x,
        (p.y - static_cast<float>(cam->pixelHeight()) * 0.5f) / scale + screenOffset.y,
    };
}

void UIScreenFromWorldTarget::SetTargetObject(engine::GameObject* targetObject) {
    target = targetObject ? targetObject->transform() : nullptr;
}

void UIScreenFromWorldTarget::SetTargetTransform(engine::Transform* targetTransform) { target = targetTransform; }
