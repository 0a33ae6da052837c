/*
 * Builds shapes as closures that return a signed distance, negative inside, and paints them into a
 * premultiplied float buffer. Filling, stroking and erasing all go through ForEachCovered, which
 * samples the shape at each pixel centre. Later calls act on the result of earlier ones, so call
 * order is stacking order. Finish only reads the buffer, so painting can go on after it.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace sdf {

Sdf Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return glm::length(p - c) - r; };
}

Sdf Box(Vector2 c, Vector2 half, float radius) {
    return [=](Vector2 p) {
        const float r = std::min(radius, std::min(half.x, half.y));
        // q is the offset from the corner of the box shrunk by r. With radius 0 and half size 10
        // by 10, a point (13, 14) from the centre has q = (3, 4) and distance 5; at the centre the
        // second term gives -10.
        const Vector2 q = glm::abs(p - c) - half + Vector2{r};
        return glm::length(glm::max(q, Vector2{0})) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Sdf Segment(Vector2 a, Vector2 b, float radius) {
    return [=](Vector2 p) {
        const Vector2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // When a and b coincide, t stays 0 and the shape is a circle, with no division by zero.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t)) - radius;
    };
}

Sdf Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) {
        float best = 1e30f;
        bool inside = false;
        // j trails i and starts at the last point, which closes the outline. With no points the
        // loop does not run and the result is the large outside distance. In the crossing test,
        // the first condition excludes horizontal edges before the division by their height.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 a = pts[j], b = pts[i];
            const Vector2 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, glm::length(p - (a + ab * t)));
            // Even-odd crossing test along +x.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Sdf Arc(Vector2 c, float radius, float thickness, float directionDeg, float halfAngleDeg) {
    const float dir = glm::radians(directionDeg), half = glm::radians(halfAngleDeg);
    return [=](Vector2 p) {
        const Vector2 d = p - c;
        const float ring = std::abs(glm::length(d) - radius) - thickness * 0.5f;
        // Turn into the arc's frame and measure the distance to the two edges of the wedge.
        const float x = d.x * std::cos(dir) + d.y * std::sin(dir);
        const float y = -d.x * std::sin(dir) + d.y * std::cos(dir);
        // Taking abs(y) lets one edge stand for both. The result is negative inside the wedge: a
        // half angle of 90 degrees leaves -x, which keeps the side facing the direction.
        const float wedge = std::abs(y) * std::cos(half) - x * std::sin(half);
        return std::max(ring, wedge);
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
// Negating the cut swaps its inside and outside, so the maximum is negative only inside a and
// outside the cut.
Sdf Subtract(Sdf a, Sdf cut) {
    return [=](Vector2 p) { return std::max(a(p), -cut(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
Sdf Grow(Sdf a, float amount) {
    return [=](Vector2 p) { return a(p) - amount; };
}

}  // namespace sdf

SpritePainter::SpritePainter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixelsPerUnitX_(static_cast<float>(width_) / 100.0f),
      pixelsPerUnitY_(static_cast<float>(height_) / 100.0f),
      premultiplied_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color{0, 0, 0, 0}) {}

template <class Blend>
void SpritePainter::ForEachCovered(const Sdf& shape, Blend blend) {
    const float pixelsPerUnit = std::min(pixelsPerUnitX_, pixelsPerUnitY_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vector2 p{(static_cast<float>(x) + 0.5f) / pixelsPerUnitX_, (static_cast<float>(y) + 0.5f) / pixelsPerUnitY_};
            // The distance is scaled to pixels, so coverage is 0.5 on the edge and full half a
            // pixel inside. At 2 pixels per unit, a centre 0.1 units outside gets 0.5 - 0.2 = 0.3.
            const float coverage = std::clamp(0.5f - shape(p) * pixelsPerUnit, 0.0f, 1.0f);
            if (coverage > 0) blend(premultiplied_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)], coverage);
        }
    }
}

void SpritePainter::Fill(const Sdf& shape, Color c) {
    ForEachCovered(shape, [c](Color& dst, float coverage) {
        const float a = c.a * coverage;
        // Source-over blending on premultiplied colour: half-transparent red over opaque blue
        // gives (0.5, 0, 0.5, 1).
        dst = {c.r * a + dst.r * (1 - a), c.g * a + dst.g * (1 - a), c.b * a + dst.b * (1 - a), a + dst.a * (1 - a)};
    });
}

void SpritePainter::Stroke(const Sdf& shape, float width, Color color) {
    // The absolute distance makes a band centred on the edge, so a width of 4 reaches 2 units to
    // each side.
    Fill([shape, width](Vector2 p) { return std::abs(shape(p)) - width * 0.5f; }, color);
}

void SpritePainter::FillOutlined(const Sdf& shape, Color fill, Color outline, float outlineWidth) {
    // The outline is laid down as a whole grown shape, so the fill must come second to cover its
    // middle.
    Fill(sdf::Grow(shape, outlineWidth), outline);
    Fill(shape, fill);
}

void SpritePainter::Erase(const Sdf& shape) {
    ForEachCovered(shape, [](Color& dst, float coverage) {
        // Scaling all four channels alike keeps the buffer premultiplied and the remaining colour
        // unchanged.
        const float keep = 1 - coverage;
        dst = {dst.r * keep, dst.g * keep, dst.b * keep, dst.a * keep};
    });
}

std::shared_ptr<Sprite> SpritePainter::Finish(std::string name, Vector4 border) const {
    auto sprite = MakeSprite(std::move(name), width_, height_);
    sprite->border = border;
    auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < premultiplied_.size(); ++i) {
        const Color& c = premultiplied_[i];
        // Dividing by alpha restores straight colour; fully clear pixels skip the division and
        // come out as zeros.
        const float inv = c.a > 0 ? 1.0f / c.a : 0.0f;
        uint8_t* px = sprite->pixels.data() + i * 4;
        px[0] = toByte(c.r * inv);
        px[1] = toByte(c.g * inv);
        px[2] = toByte(c.b * inv);
        px[3] = toByte(c.a);
    }
    return sprite;
}

}  // namespace engine
