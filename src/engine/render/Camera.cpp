/*
 * Turns a camera's transform and lens settings into matrices, and converts points between world,
 * viewport and pixels. It also keeps a shared list of enabled cameras, in the order they were
 * enabled, which main() searches. Each camera remembers its index in that list, so OnEnable and
 * OnDisable must keep the two in step.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// Built on first use, so it does not depend on the order in which statics are initialised. The
// pointers are not owned; the destructor's call to OnDisable keeps dead cameras out.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// Zero means no size has been set yet. The floor of 1 keeps the divisions by width and height
// valid.
int Camera::pixelWidth() const { return pixelWidth_ > 0 ? pixelWidth_ : std::max(1, Input::screenWidth()); }
int Camera::pixelHeight() const { return pixelHeight_ > 0 ? pixelHeight_ : std::max(1, Input::screenHeight()); }

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The camera's own frame without scale, then a flip of z: GL's view space looks down -z.
    const Transform* t = transform();
    const Matrix4 camToWorld = glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // The flip comes after the inverse: a point 5 units ahead has z = 5 in the camera's frame and
    // -5 in view space.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(camToWorld);
}

Matrix4 Camera::projectionMatrix() const {
    // Out-of-range values from scene data would give a broken matrix (and no visibility at all): keep them sane.
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    const float a = std::max(aspect(), 1e-4f);
    const float n = std::max(nearClipPlane, 1e-4f);
    // A far plane at or before the near one would make the depth range empty or reversed: near 0.3
    // with far 0.1 uses 1000.3.
    const float f = farClipPlane > n ? farClipPlane : n + 1000.0f;  // the default depth range
    return glm::perspective(glm::radians(fov), a, n, f);
}

CameraView Camera::BuildView() const {
    CameraView v;
    v.view = worldToCameraMatrix();
    v.projection = projectionMatrix();
    v.viewProjection = v.projection * v.view;
    const Transform* t = transform();
    v.position = t->position();
    v.forward = t->forward();
    v.right = t->right();
    v.up = t->up();
    v.widthPx = pixelWidth();
    v.heightPx = pixelHeight();
    return v;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 clip = projectionMatrix() * worldToCameraMatrix() * Vector4(world, 1);
    const Vector3 local = transform()->InverseTransformDirection(world - transform()->position());
    // w is near zero for points level with the camera, where the division would blow up. Behind
    // the camera it is negative, which mirrors x and y, so check z before using them.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    // screen.z is a distance along the camera's forward, not along the ray.
    const float along = glm::dot(ray.direction, transform()->forward());
    // Dividing by the cosine lengthens slanted rays: at 60 degrees off forward it is 0.5, so a
    // depth of 10 needs 20 units along the ray.
    return ray.origin + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // Maps pixels to -1..1: x = 600 of 800 gives 0.5.
    const float nx = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
    const float ny = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
    // The same clamp as in projectionMatrix, so that rays and drawn pixels agree.
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    const Vector3 local{nx * tanHalf * aspect(), ny * tanHalf, 1};
    Ray ray;
    ray.origin = transform()->position();
    ray.direction = glm::normalize(transform()->rotation() * local);
    return ray;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    // A second call must not list the camera twice.
    if (registrySlot_ >= 0) return;
    registrySlot_ = static_cast<int>(Cameras().size());
    Cameras().push_back(this);
}

void Camera::OnDisable() {
    if (registrySlot_ < 0) return;
    auto& list = Cameras();
    // Keep the order: "first enabled camera" must stay stable.
    list.erase(list.begin() + registrySlot_);
    // Every camera after the gap moved down one: removing slot 1 of three turns slot 2 into 1.
    for (size_t i = static_cast<size_t>(registrySlot_); i < list.size(); ++i) list[i]->registrySlot_ = static_cast<int>(i);
    registrySlot_ = -1;
}

}  // namespace engine
