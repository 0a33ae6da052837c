/*
 * Breaks debug shapes into coloured straight segments and appends them to one list. Every shape
 * ends in AddLine, and the round ones get there through AddArc, which approximates a curve with
 * short chords.
 */
#include "engine/devoverlay/DebugLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void DebugLines::AddLine(Vector3 from, Vector3 to, Color color) { lines_.push_back({from, to, color}); }

void DebugLines::AddPolyline(std::span<const Vector3> points, Color color) {
    // Leaves the polyline open: n points give n - 1 lines, and fewer than two give none.
    for (size_t i = 1; i < points.size(); ++i) AddLine(points[i - 1], points[i], color);
}

void DebugLines::AddWireBox(const Matrix4& matrix, Vector3 center, Vector3 size, Color color) {
    const Vector3 h = 0.5f * size;
    Vector3 corner[8];
    // Bits 0, 1 and 2 of a corner's index pick the positive side on x, y and z, so corner 5 is +x,
    // -y, +z. Drawing an edge only from the end whose bit is clear gives each of the 12 once.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = Vector3(matrix * Vector4(local, 1.0f));
    }
    // Corners differ in one bit along each edge.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if ((i & bit) == 0) AddLine(corner[i], corner[i | bit], color);
}

// Angles are in radians, with 0 at u and a quarter turn at v. The curve is circular only if u and
// v are perpendicular unit vectors. No segments means no lines.
void DebugLines::AddArc(Vector3 center, Vector3 u, Vector3 v, float radius, float a0, float a1, int segments,
                        Color color) {
    auto at = [&](float a) { return center + radius * (std::cos(a) * u + std::sin(a) * v); };
    Vector3 previous = at(a0);
    for (int i = 1; i <= segments; ++i) {
        const Vector3 next = at(a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments));
        AddLine(previous, next, color);
        previous = next;
    }
}

// Three great circles, one in each plane of the rotated axes.
void DebugLines::AddWireSphere(Vector3 center, Quaternion rotation, float radius, Color color) {
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    const Vector3 x = rotation * Vec3::right, y = rotation * Vec3::up, z = rotation * Vec3::forward;
    AddArc(center, x, y, radius, 0, kTurn, kCircleSegments, color);
    AddArc(center, y, z, radius, 0, kTurn, kCircleSegments, color);
    AddArc(center, z, x, radius, 0, kTurn, kCircleSegments, color);
}

void DebugLines::AddWireCapsule(Vector3 center, Quaternion rotation, int axis, float radius, float height,
                                Color color) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const Vector3 axes[3] = {rotation * Vec3::right, rotation * Vec3::up, rotation * Vec3::forward};
    const int a = std::clamp(axis, 0, 2);
    const Vector3 along = axes[a], u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
    // The height includes both caps: height 2 with radius 0.5 leaves 0.5 here. A height below the
    // diameter gives 0, which draws a sphere.
    const float half = std::max(0.5f * height - radius, 0.0f);  // half the cylinder between the caps' centres
    const Vector3 top = center + along * half, bottom = center - along * half;
    AddArc(top, u, v, radius, 0, 2 * kPi, kCircleSegments, color);
    AddArc(bottom, u, v, radius, 0, 2 * kPi, kCircleSegments, color);
    for (const Vector3 side : {u, -u, v, -v}) AddLine(top + side * radius, bottom + side * radius, color);
    // Each cap is half a circle, bulging away from the cylinder.
    for (const Vector3 across : {u, v}) {
        // Halfway through, the arc points along the axis, so it peaks at the capsule's tip; the
        // bottom cap negates the axis to mirror it.
        AddArc(top, across, along, radius, 0, kPi, kCircleSegments / 2, color);
        AddArc(bottom, across, -along, radius, 0, kPi, kCircleSegments / 2, color);
    }
}

// A cross of the given size on the world axes marks the point; the normal's line is exactly
// `length` long only for a unit normal.
void DebugLines::AddContact(Vector3 point, Vector3 normal, float size, float length, Color color) {
    const float h = 0.5f * size;
    AddLine(point - Vector3(h, 0, 0), point + Vector3(h, 0, 0), color);
    AddLine(point - Vector3(0, h, 0), point + Vector3(0, h, 0), color);
    AddLine(point - Vector3(0, 0, h), point + Vector3(0, 0, h), color);
    AddLine(point, point + normal * length, color);
}

}  // namespace engine
