#pragma once
// Turns the interface into geometry: every canvas (in drawing order, each depth first in hierarchy order, so
// later siblings and children draw over earlier ones) and, separately, the text labels in the 3D scene.
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;

// Screen pixels, origin bottom-left. Clears `out` first.
void BuildCanvasMesh(UiMesh& out);
// One canvas and what lies under it, appended to `out` in new commands.
void AppendCanvas(Canvas& canvas, UiMesh& out);
// World units. Clears `out` first. Labels that face the camera turn towards `view` (left as they are without one).
void BuildWorldLabelMesh(UiMesh& out, const CameraView* view = nullptr);
// The matrix that maps a graphic's local units (origin at its pivot) to screen pixels, and its local rectangle.
Matrix4 CanvasMatrixOf(const Graphic& graphic, Rect& outLocalRect);

}  // namespace engine
