#pragma once
// The world-space lines the development overlay draws over the picture in one frame: plain segments and the wire
// outlines of boxes, spheres and capsules built from them. Filled afresh every frame the overlay is shown; the list
// keeps its room, so that a steady scene adds no allocation.
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct DebugLine {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    Color color = Color::White();
};

class DebugLines {
public:
    // Segments of each circle of a sphere or capsule outline.
    static constexpr int kCircleSegments = 16;

    void Clear() { lines_.clear(); }
    const std::vector<DebugLine>& lines() const { return lines_; }
    size_t size() const { return lines_.size(); }

    void AddLine(Vector3 from, Vector3 to, Color color);
    // points[0] to points[1], on to points[2]...: one segment fewer than points.
    void AddPolyline(std::span<const Vector3> points, Color color);
    // The 12 edges of a box of `size` centred on `center`, in the space `matrix` maps to the world.
    void AddWireBox(const Matrix4& matrix, Vector3 center, Vector3 size, Color color);
    // Three circles round the centre, one across each of the sphere's own axes.
    void AddWireSphere(Vector3 center, Quaternion rotation, float radius, Color color);
    // A capsule along its own `axis` (0 = x, 1 = y, 2 = z) of `height` end to end, caps included: the circles at
    // the two ends of its cylinder, four side lines, and the caps' half circles in the two planes through the axis.
    void AddWireCapsule(Vector3 center, Quaternion rotation, int axis, float radius, float height, Color color);
    // A touching point: a small three-axis cross and a stroke of `length` along the normal.
    void AddContact(Vector3 point, Vector3 normal, float size, float length, Color color);

private:
    // An arc of a circle round `center` in the plane of the unit vectors u and v, from angle a0 to a1 (radians).
    void AddArc(Vector3 center, Vector3 u, Vector3 v, float radius, float a0, float a1, int segments, Color color);

    std::vector<DebugLine> lines_;
};

}  // namespace engine
