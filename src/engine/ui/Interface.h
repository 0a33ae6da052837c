#pragma once
// The screen-space interface in one include, and a map of it.
//
//   Canvas.h            the root of an overlay: reference resolution 1080 x 1920, scale factor, sorting order
//   RectTransform.h     anchors, pivot, anchored position, size delta; the computed screen rectangle
//   Image.h             sprite or flat colour, tint, nine-slice, native size, optional material
//   TextLabel.h         distance-field text with outline, size, alignment, wrap, rich text; on a canvas or in 3D
//   Button.h / Slider.h pressable and draggable elements; PointerEvents.h raw press / release / click callbacks
//   EventSystem.h       the pointer query (top first, with layers) and the component that feeds it from Input
//   ProceduralSprites.h the pictures drawn at start-up; SpritePainter.h to draw more
//   RichText.h, TextLayout.h, FontAtlas.h   the text pipeline underneath the labels
//   UiBatcher.h, UiMesh.h   the interface as quads; UiRenderer.h draws them on the GL back end
//
// A scene needs one EventSystem for clicks, and UiRenderer::Install() once for the interface to be drawn.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRenderer.h"
