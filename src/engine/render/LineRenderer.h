#pragma once
// A polyline through world points (or local points when useWorldSpace is false), drawn as a ribbon that faces
// the camera, with a width and a colour that run from start to end. Rewriting points allocates nothing once the
// point array has reached its size. The line material's "_OutlineColor" and "_OutlineWidth" give the ribbon dark
// edges, so that it reads on light and dark backgrounds alike.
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
    // The widths are pixels of the camera's picture instead of world units: the ribbon keeps its width on screen
    // near and far (an aiming arc stays as thick where it lands as where it starts).
    bool widthInPixels = false;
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
