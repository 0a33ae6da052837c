#pragma once
// A perspective camera: vertical field of view in degrees, aspect from the target's pixel size, clip planes.
// It looks along its transform's forward (+z) with its up (+y); GL's conventions stay inside the matrices.
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    ~Camera() override { Camera::OnDisable(); }

    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000;
    Color backgroundColor{0.53f, 0.74f, 0.93f, 1};
    // Kept for scene data; the game renders only the main camera (see main()).
    float depth = 0;

    // The target's size in pixels; set by the render system for each frame (Input's screen size before that).
    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int width, int height);
    // width / height unless set explicitly; ResetAspect goes back to the pixel ratio.
    float aspect() const;
    void SetAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_.reset(); }

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    CameraView BuildView() const;

    // Pixels with the origin at the bottom left; z is the distance in front of the camera (negative behind).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport coordinates: (0, 0) bottom left, (1, 1) top right; z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // A point `screen.z` in front of the camera at pixel (x, y).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    // The enabled camera tagged "MainCamera" on an active object, else the first enabled camera; null if none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<float> aspect_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int registrySlot_ = -1;
};

}  // namespace engine
