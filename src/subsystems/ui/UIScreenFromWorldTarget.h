#pragma once
// Keeps an interface element over a point of the 3D world: each frame after all updates, the target's screen
// point is placed relative to the screen centre (the element is expected to be anchored at the centre of a canvas
// that covers the screen). A target behind the camera lands on its mirrored screen point.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
}  // namespace engine

class UIScreenFromWorldTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 worldOffset{0, 0, 0};   // world units, added before projecting
    engine::Vector3 screenOffset{0, 0, 0};  // canvas units; z unused
    engine::Ref<engine::Camera> cam;        // the main camera, taken in Start
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> img;  // kept for scene data

    void Start() override;
    void LateUpdate() override;

    void SetTargetObject(engine::GameObject* targetObject);
    void SetTargetTransform(engine::Transform* targetTransform);
};
