/*
 * Stateless helpers for transforms, object hierarchies, vectors, rectangles, layer masks, collider
 * bounds and camera maths. The setters with optional components read the current value, swap in
 * what was given through Replace and write the whole vector back, then return the same transform
 * so calls can be chained. Hierarchy searches and layer changes recurse through the two local
 * walkers, and the combined bounds are built from one world box per collider.
 */
#include "common/CommonUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector3;

// Only an empty optional keeps the old component; an explicit 0 replaces it. (1, 2, 3) with just y
// = 0 gives (1, 0, 3).
Vector3 Replace(Vector3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

// Lower bound first, then upper: a range turned inside out (min above max) gives max, and never undefined results.
float ClampTo(float value, float min, float max) {
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}

// Depth first, with a parent listed before its descendants. The starting transform itself is not
// tested, inactive objects are included, and a match does not stop the descent below it.
void CollectWithTag(const engine::Transform& parent, std::string_view tag, std::vector<engine::GameObject*>& out) {
    for (engine::Transform* child : parent.children()) {
        if (child->gameObject()->CompareTag(tag)) out.push_back(child->gameObject());
        CollectWithTag(*child, tag, out);
    }
}

void AssignLayerToActiveDescendants(engine::Transform& parent, int layer) {
    for (engine::Transform* child : parent.children()) {
        // Skipping an inactive child skips its whole subtree, which keeps its old layers.
        if (!child->gameObject()->activeInHierarchy()) continue;
        child->gameObject()->SetLayer(layer);
        AssignLayerToActiveDescendants(*child, layer);
    }
}

// A collider's box in world space: boxes exactly (their corners carried by the object's matrix), spheres and capsules
// from their world sphere centres and a radius scaled by the largest scale across the shape.
engine::Bounds WorldBoundsOf(const engine::Collider& collider) {
    const engine::Transform& t = *collider.transform();
    const engine::ColliderShape shape = collider.shape();
    if (shape.kind == engine::ColliderShape::Kind::Box)
        return engine::Bounds(shape.center, shape.size).Transformed(t.localToWorldMatrix());

    // Mirrored objects have negative scales; a radius needs the size alone.
    const Vector3 scale = glm::abs(t.lossyScale());
    Vector3 axis{0, 0, 0};
    float radiusScale = std::max({scale.x, scale.y, scale.z});
    float halfSpan = 0;  // from the centre to each end sphere's centre, in local units
    if (shape.kind == engine::ColliderShape::Kind::Capsule) {
        // The direction indexes the vector below, so it is held to 0, 1 or 2 for x, y or z.
        const int along = std::clamp(shape.direction, 0, 2);
        axis[along] = 1;
        radiusScale = 0;
        // Only the two scales across the axis widen a capsule: along y with scale (2, 5, 3) the
        // factor is 3. The 5 lengthens it instead, through TransformPoint below.
        for (int k = 0; k < 3; ++k)
            if (k != along) radiusScale = std::max(radiusScale, scale[k]);
        // The height includes both round ends: height 2 and radius 0.5 leave 0.5 to each side. A
        // capsule shorter than its diameter becomes a sphere.
        halfSpan = std::max(0.0f, shape.height * 0.5f - shape.radius);
    }
    const Vector3 a = t.TransformPoint(shape.center + axis * halfSpan);
    const Vector3 b = t.TransformPoint(shape.center - axis * halfSpan);
    const Vector3 r(shape.radius * radiusScale);
    // Rotation can put either end lower on an axis, hence the min and max per component. For a
    // sphere both ends are the same point.
    return engine::Bounds::FromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
}

}  // namespace

// --- Transforms and objects ---

void CommonUtilities::CopyPositionAndRotatationFrom(Transform& transform, const Transform& source) {
    transform.SetPositionAndRotation(source.position(), source.rotation());
}

// Copies the numbers relative to the parent, so under different parents the two objects end up at
// different world poses. Scale is left alone.
void CommonUtilities::CopyLocalPositionAndRotatationFrom(Transform& transform, const Transform& source) {
    transform.SetLocalPosition(source.localPosition());
    transform.SetLocalRotation(source.localRotation());
}

engine::Transform& CommonUtilities::SetPosition(Transform& transform, Opt x, Opt y, Opt z) {
    transform.SetPosition(Replace(transform.position(), x, y, z));
    return transform;
}

engine::Transform& CommonUtilities::SetLocalPosition(Transform& transform, Opt x, Opt y, Opt z) {
    transform.SetLocalPosition(Replace(transform.localPosition(), x, y, z));
    return transform;
}

engine::Transform& CommonUtilities::SetLocalScale(Transform& transform, Opt x, Opt y, Opt z) {
    transform.SetLocalScale(Replace(transform.localScale(), x, y, z));
    return transform;
}

engine::Transform& CommonUtilities::SetEulerAngles(Transform& transform, Opt x, Opt y, Opt z) {
    transform.SetEulerAngles(Replace(transform.eulerAngles(), x, y, z));
    return transform;
}

engine::Transform& CommonUtilities::SetLocalEulerAngles(Transform& transform, Opt x, Opt y, Opt z) {
    transform.SetLocalEulerAngles(Replace(transform.localEulerAngles(), x, y, z));
    return transform;
}

engine::Transform& CommonUtilities::SetLossyScale(Transform& transform, Opt x, Opt y, Opt z) {
    // Read before the reset below, because omitted components must keep the present world scale.
    const Vector3 target = Replace(transform.lossyScale(), x, y, z);
    transform.SetLocalScale(engine::Vec3::one);
    // With a local scale of one, what remains is the parents' share. If they contribute 2 and the
    // target is 6, the local scale becomes 3. No inherited component may be zero.
    const Vector3 inherited = transform.lossyScale();
    transform.SetLocalScale(target / inherited);
    return transform;
}

engine::Transform& CommonUtilities::DestroyAllChildren(Transform& transform) {
    for (Transform* child : transform.children()) engine::Destroy(child->gameObject());
    return transform;
}

engine::Transform& CommonUtilities::DisableAllChildren(Transform& transform) {
    // A child's OnDisable may rearrange the hierarchy: walk a copy.
    const std::vector<Transform*> children = transform.children();
    for (Transform* child : children) child->gameObject()->SetActive(false);
    return transform;
}

engine::GameObject* CommonUtilities::FindParentWithTag(const GameObject& object, std::string_view tag) {
    // Starts at the parent, so the object's own tag does not count, and the nearest matching
    // ancestor wins.
    for (Transform* t = object.transform()->parent(); t != nullptr; t = t->parent())
        if (t->gameObject()->CompareTag(tag)) return t->gameObject();
    return nullptr;
}

std::vector<engine::GameObject*> CommonUtilities::FindObjectsWithTag(const Transform& parent, std::string_view tag) {
    std::vector<GameObject*> found;
    CollectWithTag(parent, tag, found);
    return found;
}

void CommonUtilities::ScaleAround(Transform& target, Vector3 pivot, Vector3 newScale) {
    const Vector3 oldPosition = target.localPosition();
    // Taken before the scale is overwritten, and from x alone, so the change should be uniform and
    // the current x not zero. The pivot is in the parent's space, like localPosition: position 4,
    // pivot 2 and scale 1 to 3 give 2 + 2 * 3 = 8.
    const float ratio = newScale.x / target.localScale().x;
    target.SetLocalScale(newScale);
    target.SetLocalPosition(pivot + (oldPosition - pivot) * ratio);
}

void CommonUtilities::AssignLayerToHierarchy(GameObject& object, int layer) {
    // The object itself gets the layer even when inactive; the activity test applies to its
    // descendants.
    object.SetLayer(layer);
    AssignLayerToActiveDescendants(*object.transform(), layer);
}

std::string CommonUtilities::GetNameWithoutClone(const GameObject& object) {
    const std::string& name = object.name;
    const size_t at = name.find("(Clone)");
    // Cuts at the first marker and drops what follows: "Tile(Clone)(Clone)" becomes "Tile".
    return at == std::string::npos ? name : name.substr(0, at);
}

void CommonUtilities::StripCloneFromName(GameObject& object) { object.name = GetNameWithoutClone(object); }

// --- Vectors and colours ---

engine::Vector2 CommonUtilities::Change2(Vector2 v, Opt x, Opt y) { return {x.value_or(v.x), y.value_or(v.y)}; }

engine::Vector3 CommonUtilities::Change3(Vector3 v, Opt x, Opt y, Opt z) { return Replace(v, x, y, z); }

engine::Vector4 CommonUtilities::Change4(Vector4 v, Opt x, Opt y, Opt z, Opt w) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z), w.value_or(v.w)};
}

engine::Color CommonUtilities::Change(Color color, Opt r, Opt g, Opt b, Opt a) {
    return {r.value_or(color.r), g.value_or(color.g), b.value_or(color.b), a.value_or(color.a)};
}

engine::Color CommonUtilities::ChangeAlpha(Color color, float a) { return {color.r, color.g, color.b, a}; }

engine::Vector2 CommonUtilities::RotateRad(Vector2 v, float angleRad) {
    const float c = std::cos(angleRad);
    const float s = std::sin(angleRad);
    // Positive angles turn x towards y: (1, 0) by 90 degrees gives (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vector2 CommonUtilities::RotateDeg(Vector2 v, float angleDeg) { return RotateRad(v, angleDeg * kDeg2Rad); }

engine::Vector2 CommonUtilities::CreateVector2AngleRad(float angleRad) {
    return {std::cos(angleRad), std::sin(angleRad)};
}

engine::Vector2 CommonUtilities::CreateVector2AngleDeg(float angleDeg) {
    return CreateVector2AngleRad(angleDeg * kDeg2Rad);
}

// The angle in the xy plane from the x axis, between -pi and pi; z is ignored.
float CommonUtilities::GetAngleRad(Vector3 v) { return std::atan2(v.y, v.x); }

float CommonUtilities::GetAngleDeg(Vector3 v) { return GetAngleRad(v) * kRad2Deg; }

bool CommonUtilities::V3Equal(Vector3 a, Vector3 b, float tolerancy) {
    const Vector3 d = a - b;
    // The tolerance is compared with the squared distance: 0.01 accepts points less than 0.1
    // apart. The test is strict, so a tolerance of 0 rejects even equal points.
    return glm::dot(d, d) < tolerancy;
}

engine::Vector2 CommonUtilities::XZ(Vector3 v) { return {v.x, v.z}; }

engine::Quaternion CommonUtilities::ClampRotation(Quaternion q, Vector3 bounds) {
    // Each axis on its own: the turn is twice the half-angle whose tangent is q.k / q.w. A half turn (w = 0) leaves
    // its zero components at 0 instead of 0 / 0, which would poison the whole rotation.
    auto clampAxis = [&q](float k, float bound) {
        if (k == 0 && q.w == 0) return 0.0f;
        // The factor is 2 * 180 / pi, and the one below undoes it. A 90 degree turn about x has x
        // = w, so atan(1) gives 45 and the angle 90; a bound of 30 then returns tan(15 degrees),
        // about 0.268. Dividing by w also makes q and -q, the same rotation, give the same result.
        float angle = std::atan(k / q.w) * 114.59156f;
        angle = ClampTo(angle, -bound, bound);
        return std::tan(angle * 0.008726646f);
    };
    Quaternion clamped;
    clamped.x = clampAxis(q.x, bounds.x);
    clamped.y = clampAxis(q.y, bounds.y);
    clamped.z = clampAxis(q.z, bounds.z);
    // The components are now ratios to w, so w is 1 and normalizing restores unit length.
    clamped.w = 1;
    return glm::normalize(clamped);
}

// --- Rectangles ---

engine::Vector2 CommonUtilities::RandomPosition(const Rect& rect, float e) {
    const float x = engine::Random::Range(rect.xMin() - e, rect.xMax() + e);
    const float y = engine::Random::Range(rect.yMin() - e, rect.yMax() + e);
    return {x, y};
}

engine::Rect CommonUtilities::RandomSubRect(const Rect& rect, float width, float height) {
    // Capping the size keeps the centre's range from turning inside out. In a rectangle from 0 to
    // 10, width 4 draws centres from 2 to 8; width 10 or more leaves only the middle, and the
    // result spans the full width.
    const float w = std::min(rect.width, width);
    const float h = std::min(rect.height, height);
    const float cx = engine::Random::Range(rect.xMin() + w / 2, rect.xMax() - w / 2);
    const float cy = engine::Random::Range(rect.yMin() + h / 2, rect.yMax() - h / 2);
    return {cx - w / 2, cy - h / 2, w, h};
}

engine::Vector2 CommonUtilities::Clamp2(const Rect& rect, Vector2 position, float e) {
    // A positive e widens the allowed area, a negative one narrows it.
    return {ClampTo(position.x, rect.xMin() - e, rect.xMax() + e), ClampTo(position.y, rect.yMin() - e, rect.yMax() + e)};
}

engine::Vector3 CommonUtilities::Clamp3(const Rect& rect, Vector3 position, float e) {
    const Vector2 xy = Clamp2(rect, {position.x, position.y}, e);
    return {xy.x, xy.y, position.z};
}

engine::Rect CommonUtilities::Extend(const Rect& rect, float e) {
    return {rect.x - e, rect.y - e, rect.width + 2 * e, rect.height + 2 * e};
}

bool CommonUtilities::Contains(const Rect& rect, Vector2 p, float e) {
    // Here a positive e shrinks the area, the opposite of Clamp2 and Extend. Points exactly on the
    // border count as outside: from 0 to 10 with e = 1, 1 is out and 1.5 is in.
    return p.x > rect.xMin() + e && p.y > rect.yMin() + e && p.x < rect.xMax() - e && p.y < rect.yMax() - e;
}

std::array<engine::Vector2, 4> CommonUtilities::GetCornerPoints(const Rect& rect) {
    // Goes round the outline from the minimum corner, along x first, so consecutive points share
    // an edge.
    return {Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMax(), rect.yMin()}, Vector2{rect.xMax(), rect.yMax()},
            Vector2{rect.xMin(), rect.yMax()}};
}

// --- Stored settings, layers, camera, random draws and numbers ---

bool CommonUtilities::SettingsGetBool(std::string_view key, bool defaultValue) {
    // Stored as an integer, and only exactly 1 reads as true.
    return engine::Settings::Get().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void CommonUtilities::SettingsSetBool(std::string_view key, bool value) {
    engine::Settings::Get().SetInt(key, value ? 1 : 0);
}

bool CommonUtilities::ContainsLayer(uint32_t mask, int layer) {
    // Masking to five bits keeps the shift defined for out-of-range layers, which wrap round: 33
    // tests bit 1.
    const uint32_t bit = 1u << (static_cast<unsigned>(layer) & 31u);
    // Setting a bit that is already there changes nothing: mask 6 with layer 1 stays 6, so true;
    // with layer 0 it becomes 7, so false.
    return mask == (mask | bit);
}

int CommonUtilities::LayerMaskToInt(uint32_t mask) {
    if (mask == 0) return -1;  // no layer at all
    // For a single-layer mask this is the layer's index: 8 gives 3. The fraction is dropped, so 10
    // gives 3 as well.
    return static_cast<int>(std::log2(static_cast<float>(mask)));
}

engine::Bounds CommonUtilities::CombineColliderBounds(const std::vector<engine::Collider*>& colliders) {
    engine::Bounds combined;
    bool any = false;
    for (const engine::Collider* collider : colliders) {
        if (collider == nullptr) continue;
        const engine::Bounds box = WorldBoundsOf(*collider);
        if (any) {
            combined.Encapsulate(box);
        } else {
            // The first box replaces the default one, whose own extent would otherwise join the
            // union. With no collider, or only null ones, the default Bounds is returned.
            combined = box;
            any = true;
        }
    }
    return combined;
}

void CommonUtilities::GetCapsuleCastData(const engine::CapsuleCollider& controller, Vector3 origin, Vector3& point1,
                                         Vector3& point2, float& radius) {
    const Vector3 s = controller.transform()->lossyScale();
    const Vector3 centre = controller.center();
    // Width follows the x scale and height the y scale. The capsule is taken as upright: the
    // object's rotation plays no part, and origin stands in for its position.
    radius = controller.radius() * s.x;
    const float h = s.y * controller.height() - 2 * radius;  // between the two sphere centres
    // point1 is the lower sphere centre and point2 the upper. At scale 1, height 2 and radius 0.5
    // give h = 1, so they lie 0.5 below and above the centre.
    point1 = origin + Vector3{s.x * centre.x, s.y * centre.y, s.z * centre.z} + engine::Vec3::down * (h * 0.5f);
    point2 = point1 + engine::Vec3::up * h;
}

float CommonUtilities::CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle) {
    // Projectile motion solved for speed, with the angle in radians, gravity as a positive size
    // and yOffset as the start's height above the target. Distance 10, gravity 10, no offset and
    // 45 degrees give 10. The cosine and the sum under the last root must be positive, or there is
    // no real answer.
    return std::sqrt(gravity) * distance * std::sqrt(1 / std::cos(angle)) /
           std::sqrt(2 * distance * std::sin(angle) + 2 * yOffset * std::cos(angle));
}

engine::Vector2 CommonUtilities::CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                                      float aspectRatio) {
    // An aspect ratio of 0 means the camera's own.
    const float aspect = aspectRatio != 0 ? aspectRatio : camera.aspect();
    // Half the view angle spans half the height: 90 degrees at distance 5 gives 2 * 1 * 5 = 10,
    // and an aspect of 2 makes it 20 wide.
    const float height = 2 * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad) * distance;
    return {aspect * height, height};
}

engine::Vector2 CommonUtilities::WorldToCanvasPosition(const engine::Canvas& /*canvas*/,
                                                       const engine::RectTransform& canvasRect,
                                                       const engine::Camera& camera, Vector3 position) {
    const Vector3 screenPoint = camera.WorldToScreenPoint(position);
    // The depth is dropped, so the result does not tell whether the point lies in front of the
    // camera.
    return canvasRect.ScreenPointToLocalPoint({screenPoint.x, screenPoint.y});
}

engine::Vector2 CommonUtilities::RandomOnUnitCircle() {
    // One even draw over a full turn, in radians, spreads the points evenly along the circle.
    const float a = engine::Random::Range(0.0f, 6.2831855f);
    return {std::cos(a), std::sin(a)};
}

int CommonUtilities::RandomSign() { return engine::Random::value() < 0.5f ? -1 : 1; }

bool CommonUtilities::RandomBool() { return engine::Random::value() < 0.5f; }

float CommonUtilities::Remap(float value, float from1, float to1, float from2, float to2) {
    // Not clamped: 15 from 0..10 to 0..100 gives 150. The source range must not be empty, but
    // either range may run backwards.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool CommonUtilities::RoughlyEqual(float a, float b, float threshold) { return std::fabs(a - b) < threshold; }
