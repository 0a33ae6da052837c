/*
 * Walks active game objects and lets their enabled graphics append quads to a UiMesh. Each
 * object's placement is handed down as the container for its children, and a matrix made from that
 * placement carries its graphics into the canvas's target space. Labels outside a canvas skip the
 * walk and use their transform's world matrix.
 */
#include "engine/ui/UiBatcher.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

Matrix4 MatrixOf(const RectPlacement& p) {
    // Scale applies before the offset: with offset (100, 50) and scale (2, 2), local (10, 5) lands
    // on (120, 60).
    Matrix4 m = glm::translate(Matrix4{1.0f}, Vector3{p.offset, 0});
    return glm::scale(m, Vector3{p.scale, 1});
}

void DrawTree(GameObject& object, const RectPlacement& parentContainer, UiMesh& out) {
    // An inactive object ends the walk here, so nothing below it is placed or drawn.
    if (!object.activeInHierarchy()) return;
    // Placements go down the tree with the walk, so each element is placed once per frame.
    const RectPlacement own = PlacementOf(object, parentContainer);
    const Rect local = own.localRect();
    const Matrix4 m = MatrixOf(own);
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (graphic && graphic->enabled()) graphic->Populate(out, local, m);
    }
    for (Transform* child : object.transform()->children()) DrawTree(*child->gameObject(), own, out);
}

}  // namespace

Matrix4 CanvasMatrixOf(const Graphic& graphic, Rect& outLocalRect) {
    const RectTransform* rt = graphic.rectTransform();
    const RectPlacement p = rt ? rt->placement() : PlacementOf(*graphic.gameObject());
    outLocalRect = p.localRect();
    return MatrixOf(p);
}

void AppendCanvas(Canvas& canvas, UiMesh& out) {
    out.BreakBatch();
    DrawTree(*canvas.gameObject(), RectPlacement{}, out);
}

void BuildCanvasMesh(UiMesh& out) {
    out.Clear();
    // Starting a walk from the other canvases too would draw twice whatever a root's tree already
    // reaches.
    for (Canvas* canvas : Canvas::ActiveCanvases())
        if (canvas->isRootCanvas()) AppendCanvas(*canvas, out);
}

void BuildWorldLabelMesh(UiMesh& out, const CameraView* view) {
    out.Clear();
    for (TextLabel* label : TextLabel::enabledLabels()) {
        if (label->onCanvas()) continue;
        const Transform& t = *label->transform();
        Matrix4 m = t.localToWorldMatrix();
        if (label->faceCamera && view) {
            // The text's x along the camera's right and y along its up: readable and upright on the screen.
            const Vector3 s = t.lossyScale();
            // The columns are the three axes, then the position, so the label's own rotation is
            // dropped while its scale and place stay.
            m = Matrix4{Vector4{view->right * s.x, 0}, Vector4{view->up * s.y, 0}, Vector4{view->forward * s.z, 0},
                        Vector4{t.position(), 1}};
        }
        label->Populate(out, label->layoutRect(), m);
    }
}

}  // namespace engine
