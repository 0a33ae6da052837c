#pragma once
// The interface's tunables in one place, each with its unit.
#include "engine/math/Math.h"

namespace engine::ui_settings {

// Canvas units of the design: a portrait phone screen. Layouts are authored at this size.
inline constexpr Vector2 kReferenceResolution{1080, 1920};
// 0 matches the width, 1 the height; halfway keeps both sides equally close on odd aspect ratios.
inline constexpr float kDefaultMatchWidthOrHeight = 0.5f;

// Glyph bake: pixel height of the em box in the atlas, and the signed-distance spread around each outline (pixels).
inline constexpr int kGlyphBakePixelHeight = 48;
inline constexpr int kGlyphSdfPadding = 8;
// Default text height (ascender to descender) in canvas units, or world units for labels outside a canvas.
inline constexpr float kDefaultFontSize = 36;

// Side of the square procedural icons, in pixels.
inline constexpr int kIconSize = 256;
// The rounded rectangle: side in pixels and corner radius in pixels (also its nine-slice border).
inline constexpr int kRoundedRectSize = 128;
inline constexpr int kRoundedRectRadius = 40;
// The focus frame's line, in pixels of the rounded rectangle's picture.
inline constexpr int kFocusFrameThickness = 12;

}  // namespace engine::ui_settings
