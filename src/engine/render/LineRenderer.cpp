/*
 * Turns a list of points into a camera-facing ribbon of triangles, rebuilt whenever draws are
 * collected. CollectDraws reserves vertices in the shared draw list, finds a sideways offset at
 * each point, joins neighbouring offsets into quads and queues one item for that vertex range.
 * CountDraws repeats its test and vertex formula without building geometry, so the two must change
 * together. count_ is the live length; points_ may be longer.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/ShaderNames.h"

namespace engine {

namespace {
// World units one pixel of the picture spans at `point`: the depth along the view over the focal length in pixels
// for a perspective camera, the same everywhere for an orthographic one.
float WorldUnitsPerPixel(const CameraView& view, Vector3 point) {
    // With projection[1][1] = 2 and a picture 1000 pixels high, focal is 1000, so a point 10 units
    // deep gets 0.01 units per pixel.
    const float focal = view.projection[1][1] * 0.5f * static_cast<float>(view.heightPx);
    if (focal <= 0) return 0;
    const bool perspective = view.projection[3][3] == 0;
    // The floor keeps widths positive for points level with or behind the camera.
    const float depth = perspective ? std::max(glm::dot(point - view.position, view.forward), 1e-3f) : 1.0f;
    return depth / focal;
}
}  // namespace

LineRenderer::LineRenderer() { SetSharedMaterial(std::make_shared<Material>(Shaders::kLine, "Default-Line")); }

void LineRenderer::SetPositionCount(int count) {
    count_ = std::max(0, count);
    if (points_.size() < static_cast<size_t>(count_)) points_.resize(static_cast<size_t>(count_), Vec3::zero);
    // Points past the count are reset so that a later grow starts from the origin.
    for (size_t i = static_cast<size_t>(count_); i < points_.size(); ++i) points_[i] = Vec3::zero;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < count_) points_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < count_ ? points_[static_cast<size_t>(index)] : Vec3::zero;
}

// `points` must hold at least `count` entries; a negative count empties the line and reads
// nothing.
void LineRenderer::SetPositions(const Vector3* points, int count) {
    SetPositionCount(count);
    for (int i = 0; i < count_; ++i) points_[static_cast<size_t>(i)] = points[i];
}

Vector3 LineRenderer::WorldPoint(int index) const {
    const Vector3 p = points_[static_cast<size_t>(index)];
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (count_ == 0) return Bounds(transform()->position(), Vec3::zero);
    Bounds b(WorldPoint(0), Vec3::zero);
    for (int i = 1; i < count_; ++i) b.Encapsulate(WorldPoint(i));
    // Pixel widths have no size in the world until a camera looks; the points alone bound the line.
    const float halfWidth = widthInPixels ? 0.0f : 0.5f * std::max(startWidth, endWidth) * widthMultiplier;
    b.extents += Vector3(halfWidth);
    return b;
}

void LineRenderer::CollectDraws(const CameraView& view, DrawList& out) {
    // Two points are the least that make a segment, and this also keeps the divisions by count_ -
    // 1 below from dividing by zero.
    if (count_ < 2 || !sharedMaterial()) return;
    // A ribbon: two vertices per point, spread sideways across the view direction; six vertices per segment.
    const auto segments = static_cast<uint32_t>(count_ - 1);
    const uint32_t first = out.AllocateVertices(segments * 6);
    // Taken after the allocation, since growing the vector can move its storage.
    DynamicVertex* v = out.vertices.data() + first;
    auto side = [&](int i) {
        const Vector3 p = WorldPoint(i);
        // Inner points take their direction from both neighbours, so adjoining segments share one
        // offset and meet without a gap; the ends use their single segment.
        const Vector3 prev = WorldPoint(std::max(0, i - 1));
        const Vector3 next = WorldPoint(std::min(count_ - 1, i + 1));
        Vector3 along = next - prev;
        if (glm::dot(along, along) < 1e-12f) along = view.right;
        Vector3 s = glm::cross(along, p - view.position);
        const float len = glm::length(s);
        // The cross product vanishes where the line runs straight at the camera, so the view's up
        // direction stands in.
        s = len > 1e-6f ? s / len : view.up;
        // Runs by point index, not distance: with 5 points and widths 0.1 to 0.3, point 2 has t =
        // 0.5 and width 0.2 before the multiplier.
        const float t = static_cast<float>(i) / static_cast<float>(count_ - 1);
        float width = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        if (widthInPixels) width *= WorldUnitsPerPixel(view, p);
        return s * (0.5f * width);
    };
    auto colorAt = [&](int i) {
        const float t = static_cast<float>(i) / static_cast<float>(count_ - 1);
        return glm::mix(startColor.ToVector4(), endColor.ToVector4(), t);
    };
    Vector3 sideA = side(0);
    for (int i = 0; i < count_ - 1; ++i) {
        const Vector3 sideB = side(i + 1);
        const Vector3 a = WorldPoint(i), b = WorldPoint(i + 1);
        const Vector4 ca = colorAt(i), cb = colorAt(i + 1);
        const float ta = static_cast<float>(i) / static_cast<float>(count_ - 1);
        const float tb = static_cast<float>(i + 1) / static_cast<float>(count_ - 1);
        const DynamicVertex q[4] = {{a - sideA, {ta, 0}, ca}, {a + sideA, {ta, 1}, ca},
                                    {b + sideB, {tb, 1}, cb}, {b - sideB, {tb, 0}, cb}};
        *v++ = q[0];
        *v++ = q[1];
        *v++ = q[2];
        *v++ = q[0];
        *v++ = q[2];
        *v++ = q[3];
        sideA = sideB;
    }
    DrawItem item;
    item.firstVertex = first;
    item.vertexCount = segments * 6;
    item.material = sharedMaterial().get();
    item.block = propertyBlock();
    // The whole ribbon sorts by the depth of its bounds' centre.
    item.viewDepth = glm::dot(bounds().center - view.position, view.forward);
    item.sortingOrder = sortingOrder;
    out.items.push_back(item);
}

void LineRenderer::CountDraws(const CameraView&, RenderStats& inOutStats) {
    if (count_ >= 2 && sharedMaterial()) AddDrawCount(nullptr, static_cast<uint32_t>(count_ - 1) * 6, inOutStats);
}

}  // namespace engine
