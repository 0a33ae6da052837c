#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // With anchors spread the size is relative to the parent; the element must come out at the sprite's size.
    const Vector2 stretched = rt->size() - rt->sizeDelta;
    rt->sizeDelta = s->size() - stretched;
}

void Image::Populate(UiMesh& mesh, const Rect& r, const Matrix4& m) {
    const Sprite* s = activeSprite();
    if (!s || !s->valid()) {  // no picture (or a malformed one): the flat colour
        UiQuad q = UiMesh::QuadOf(r, m);
        q.color = color;
        q.kind = UiVertexKind::Flat;
        mesh.AddQuad(q, nullptr, material.get());
        return;
    }
    if (type == ImageType::Simple || !s->hasBorder()) {
        UiQuad q = UiMesh::QuadOf(r, m);
        q.color = color;
        q.kind = UiVertexKind::Sprite;
        mesh.AddQuad(q, s, material.get());
        return;
    }

    // Nine slices: columns and rows at the border lines, in local units and in texture coordinates.
    const float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    Vector4 b = s->border / ppu;  // left, bottom, right, top
    // A rectangle smaller than its borders shrinks them in proportion rather than folding them over.
    const float fx = (b.x + b.z) > r.width && (b.x + b.z) > 0 ? r.width / (b.x + b.z) : 1;
    const float fy = (b.y + b.w) > r.height && (b.y + b.w) > 0 ? r.height / (b.y + b.w) : 1;
    b.x *= fx; b.z *= fx; b.y *= fy; b.w *= fy;

    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float w = static_cast<float>(s->width), h = static_cast<float>(s->height);
    const float us[4] = {0, s->border.x / w, 1 - s->border.z / w, 1};
    const float vs[4] = {0, s->border.y / h, 1 - s->border.w / h, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            UiQuad q = UiMesh::QuadOf(Rect::MinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}), m);
            q.uvMin = {us[col], vs[row]};
            q.uvMax = {us[col + 1], vs[row + 1]};
            q.color = color;
            q.kind = UiVertexKind::Sprite;
            mesh.AddQuad(q, s, material.get());
        }
    }
}

}  // namespace engine
