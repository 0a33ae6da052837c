#include "engine/devoverlay/LineProjection.h"

namespace engine {

namespace {
Vector2 ToPixels(Vector4 clip, Vector2 sizePx) {
    const Vector2 ndc = Vector2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * sizePx.x, (0.5f - ndc.y * 0.5f) * sizePx.y};
}
}  // namespace

bool ProjectSegment(const Matrix4& viewProjection, Vector2 sizePx, Vector3 a, Vector3 b, Vector2& outA,
                    Vector2& outB) {
    Vector4 ca = viewProjection * Vector4(a, 1.0f), cb = viewProjection * Vector4(b, 1.0f);
    // In front of the near plane where z >= -w (GL clip space); the plane cuts the segment where that changes sign.
    const float da = ca.z + ca.w, db = cb.z + cb.w;
    if (da < 0 && db < 0) return false;
    if (da < 0) ca += (cb - ca) * (da / (da - db));
    if (db < 0) cb += (ca - cb) * (db / (db - da));
    if (ca.w <= 0 || cb.w <= 0) return false;  // (only for a degenerate view)
    outA = ToPixels(ca, sizePx);
    outB = ToPixels(cb, sizePx);
    return true;
}

}  // namespace engine
