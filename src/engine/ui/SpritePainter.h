#pragma once
// Paints anti-aliased shapes into a sprite on the CPU. Shapes are signed distance functions in a design space of
// 100 x 100 units (origin bottom-left, y up) whatever the pixel size, so one drawing bakes at any resolution;
// a pixel's coverage comes from the distance at its centre, which gives a one-pixel soft edge. Pictures are
// meant to be square; a non-square one stretches the design space and softens edges along its longer side.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

using Sdf = std::function<float(Vector2)>;

namespace sdf {
Sdf Circle(Vector2 centre, float radius);
Sdf Box(Vector2 centre, Vector2 halfSize, float cornerRadius = 0);
// A line from a to b with round ends, `radius` thick on each side.
Sdf Segment(Vector2 a, Vector2 b, float radius);
// A closed polygon (either winding).
Sdf Polygon(std::vector<Vector2> points);
// A ring of `thickness` on a circle, kept where the direction from the centre is within `halfAngleDeg` of
// `directionDeg` (0 = +x, counter-clockwise).
Sdf Arc(Vector2 centre, float radius, float thickness, float directionDeg, float halfAngleDeg);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf cut);
Sdf Intersect(Sdf a, Sdf b);
// The shape grown by `amount` (shrunk when negative).
Sdf Grow(Sdf a, float amount);
}  // namespace sdf

class SpritePainter {
public:
    SpritePainter(int width, int height);

    void Fill(const Sdf& shape, Color color);
    void Stroke(const Sdf& shape, float width, Color color);
    // The shape in `fill` with an outline of `outlineWidth` design units around it.
    void FillOutlined(const Sdf& shape, Color fill, Color outline, float outlineWidth);
    // Clears the pixels the shape covers (a cut-out).
    void Erase(const Sdf& shape);

    // The finished picture (straight alpha, RGBA8).
    std::shared_ptr<Sprite> Finish(std::string name, Vector4 borderPixels = {0, 0, 0, 0}) const;

private:
    template <class Blend>
    void ForEachCovered(const Sdf& shape, Blend blend);

    int width_, height_;
    float pixelsPerUnitX_, pixelsPerUnitY_;
    std::vector<Color> premultiplied_;  // r, g, b already multiplied by a
};

}  // namespace engine
