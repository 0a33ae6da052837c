#pragma once
// A polyline through world points (or local points when useWorldSpace is false), drawn as a ribbon that faces
// the camera, with a width and a colour that run from start to end. Rewriting points allocates nothing once the
// point array has reached its size.
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer();

    int positionCount() const { return count_; }
    // Grows or shrinks the point list; new points sit at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (set) or read as the origin (get).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const Vector3* points, int count);

    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();

    Bounds bounds() const override;
    void CollectDraws(const CameraView& view, DrawList& out) override;
    void CountDraws(const CameraView& view, RenderStats& inOutStats) override;

private:
    Vector3 WorldPoint(int index) const;
    std::vector<Vector3> points_;
    int count_ = 0;
};

}  // namespace engine
