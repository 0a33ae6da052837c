#pragma once
// Small stateless helpers over transforms, objects, vectors, colours, rectangles, layer masks, stored settings,
// random draws and numbers.
//
// Conventions: an optional component left out keeps the existing value; a rectangle is (x, y, width, height) with
// its minimum corner at (x, y); angles named ...Rad are radians, the others degrees. Random draws use the game's one
// random source.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/random/Random.h"
#include "engine/render/Color.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class CapsuleCollider;
class Canvas;
class Collider;
class RectTransform;
struct Bounds;
}  // namespace engine

class CommonUtilities {
public:
    using Transform = engine::Transform;
    using GameObject = engine::GameObject;
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Vector4 = engine::Vector4;
    using Quaternion = engine::Quaternion;
    using Color = engine::Color;
    using Rect = engine::Rect;
    using Opt = std::optional<float>;

    static constexpr float kDeg2Rad = 0.017453292f;
    static constexpr float kRad2Deg = 57.29578f;

    // --- Transforms and objects ---
    static void CopyPositionAndRotatationFrom(Transform& transform, const Transform& source);
    static void CopyLocalPositionAndRotatationFrom(Transform& transform, const Transform& source);
    static Transform& SetPosition(Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
    static Transform& SetLocalPosition(Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
    static Transform& SetLocalScale(Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
    static Transform& SetEulerAngles(Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
    static Transform& SetLocalEulerAngles(Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
    // Sets the local scale so that the world scale becomes the given components (the others keep their world value).
    static Transform& SetLossyScale(Transform& transform, Opt x = {}, Opt y = {}, Opt z = {});
    // Each direct child's object is destroyed at the end of the frame.
    static Transform& DestroyAllChildren(Transform& transform);
    static Transform& DisableAllChildren(Transform& transform);
    // The nearest ancestor (not the object itself) with this tag; null when none.
    static GameObject* FindParentWithTag(const GameObject& object, std::string_view tag);
    // Descendants with this tag, depth first in child order (inactive ones too); `parent` itself is not tested.
    static std::vector<GameObject*> FindObjectsWithTag(const Transform& parent, std::string_view tag);
    // Scales about a pivot in the parent's space; the x ratio of new to old scale moves the position on all axes.
    static void ScaleAround(Transform& target, Vector3 pivot, Vector3 newScale);
    // The object's layer and that of every active descendant.
    static void AssignLayerToHierarchy(GameObject& object, int layer);
    // The name up to the first "(Clone)"; the whole name when there is none.
    static std::string GetNameWithoutClone(const GameObject& object);
    static void StripCloneFromName(GameObject& object);

    // --- Components ---
    // For each component in order, the T on the same object, when there is one.
    template <class T, class C>
    static std::vector<T*> GetItemsAsT(const std::vector<C*>& components) {
        std::vector<T*> items;
        for (C* component : components)
            if (component != nullptr)
                if (T* item = component->template GetComponent<T>()) items.push_back(item);
        return items;
    }

    // Copies `other` into `comp` when both are of exactly the same type and returns `comp`; null otherwise.
    // C++ has no run-time reflection: a type copied this way lists the members declared on it in
    // `void CopyMembersFrom(const T&)`.
    template <class T>
        requires requires(T& a, const T& b) { a.CopyMembersFrom(b); }
    static T* GetCopyOf(T* comp, const T* other) {
        if (comp == nullptr || other == nullptr || typeid(*comp) != typeid(*other)) return nullptr;
        comp->CopyMembersFrom(*other);
        return comp;
    }
    // A new T on the object with the members of `toAdd` copied in (as GetCopyOf).
    template <class T>
    static T* AddComponent(GameObject& object, const T& toAdd) {
        return GetCopyOf(object.AddComponent<T>(), &toAdd);
    }

    // Every T (any component type or interface) on the active scene's root objects and their active descendants.
    template <class T>
    static std::vector<T*> FindInterfaces();

    // Null (a default T) for an empty list; the only element without a random draw; else a uniform pick.
    template <class T>
    static T RandomElement(const std::vector<T>& items) {
        if (items.empty()) return T{};
        if (items.size() == 1) return items.front();
        return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static T RandomElement(const std::vector<T>* items) {
        return items ? RandomElement(*items) : T{};
    }
    template <class T>
    static bool HasElements(const std::vector<T>& items) {
        return !items.empty();
    }
    template <class T>
    static bool HasElements(const std::vector<T>* items) {
        return items != nullptr && !items->empty();
    }

    // --- Vectors and colours ---
    static Vector2 Change2(Vector2 v, Opt x = {}, Opt y = {});
    static Vector3 Change3(Vector3 v, Opt x = {}, Opt y = {}, Opt z = {});
    static Vector4 Change4(Vector4 v, Opt x = {}, Opt y = {}, Opt z = {}, Opt w = {});
    static Color Change(Color color, Opt r = {}, Opt g = {}, Opt b = {}, Opt a = {});
    static Color ChangeAlpha(Color color, float a);
    static Vector2 RotateRad(Vector2 v, float angleRad);
    static Vector2 RotateDeg(Vector2 v, float angleDeg);
    static Vector2 CreateVector2AngleRad(float angleRad);
    static Vector2 CreateVector2AngleDeg(float angleDeg);
    static float GetAngleRad(Vector3 v);
    static float GetAngleDeg(Vector3 v);
    // Squared distance below the tolerance (the tolerance itself is compared, not its square).
    static bool V3Equal(Vector3 a, Vector3 b, float tolerancy);
    static Vector2 XZ(Vector3 v);
    // Limits the turn about each axis to +-bounds (degrees), axis by axis, through the half-angle tangents.
    static Quaternion ClampRotation(Quaternion q, Vector3 bounds);

    // --- Rectangles (e grows them, except in Contains, where it shrinks them) ---
    static Vector2 RandomPosition(const Rect& rect, float extendDistance = 0);
    // A random part of at most width x height lying inside the rectangle.
    static Rect RandomSubRect(const Rect& rect, float width, float height);
    static Vector2 Clamp2(const Rect& rect, Vector2 position, float extendDistance = 0);
    static Vector3 Clamp3(const Rect& rect, Vector3 position, float extendDistance = 0);
    static Rect Extend(const Rect& rect, float extendDistance);
    // Strictly inside the rectangle shrunk by e.
    static bool Contains(const Rect& rect, Vector2 position, float extendDistance = 0);
    static std::array<Vector2, 4> GetCornerPoints(const Rect& rect);

    // --- Stored settings, layers, camera, random draws and numbers ---
    // The stored integer equals 1 (absent: the default).
    static bool SettingsGetBool(std::string_view key, bool defaultValue = false);
    static void SettingsSetBool(std::string_view key, bool value);
    // Whether the layer's bit (the layer taken modulo 32) is set in the mask.
    static bool ContainsLayer(uint32_t mask, int layer);
    // The layer index of a one-layer mask: log2 of the mask read as unsigned, truncated. -1 for an empty mask.
    static int LayerMaskToInt(uint32_t mask);
    // The world box enclosing every collider's world box (null entries skipped); an empty box at the origin for an
    // empty list.
    static engine::Bounds CombineColliderBounds(const std::vector<engine::Collider*>& colliders);
    // The two sphere centres (lower, upper) and the radius of a capsule standing upright at `origin` with the
    // capsule's radius, height and centre under its world scale: the shape a capsule cast sweeps.
    static void GetCapsuleCastData(const engine::CapsuleCollider& controller, Vector3 origin, Vector3& point1,
                                   Vector3& point2, float& radius);
    // Launch speed at elevation `angle` (radians) that reaches a point `distance` away horizontally and `yOffset`
    // below (negative: above), under `gravity` (a positive magnitude). NaN when no speed at that angle reaches it.
    static float CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle);
    // World width and height of the camera's view at `distance`; an aspect of 0 means the camera's own.
    static Vector2 CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                        float aspectRatio = 0);
    // The point of canvasRect's own space under the world position as the camera sees it. Every canvas here is a
    // screen-space overlay, so the screen point maps into the rectangle without a camera.
    static Vector2 WorldToCanvasPosition(const engine::Canvas& canvas, const engine::RectTransform& canvasRect,
                                         const engine::Camera& camera, Vector3 position);
    static Vector2 RandomOnUnitCircle();
    static int RandomSign();
    static bool RandomBool();
    // Linear, not clamped.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // |a - b| < threshold, strictly.
    static bool RoughlyEqual(float a, float b, float threshold);
};

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

template <class T>
std::vector<T*> CommonUtilities::FindInterfaces() {
    std::vector<T*> found;
    if (!engine::Engine::Exists()) return found;
    for (GameObject* root : engine::Engine::Get().activeScene().roots()) root->GetComponentsInChildren(found);
    return found;
}
