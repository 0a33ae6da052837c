#include "game/level/SafeTileShapes.h"

#include <utility>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderNames.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kBar = 0.26f;     // a bar's thickness
constexpr float kJawBar = 0.18f;  // the jaw's two bars, along its top and bottom edge
constexpr int kUpperTeeth = 4;    // the lower row has one less, set between them so that the rows bite

// A flat shape on the x-z plane (points given as x, z), facing +y.
class FlatShape {
public:
    explicit FlatShape(const char* name) : mesh_(std::make_shared<engine::Mesh>(name)) {}

    void Triangle(Vector2 a, Vector2 b, Vector2 c) {
        // Counter-clockwise seen from above, as the renderer's front faces are.
        if ((b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y) < 0) std::swap(b, c);
        for (Vector2 p : {a, b, c}) {
            mesh_->indices.push_back(static_cast<uint32_t>(mesh_->vertices.size()));
            mesh_->vertices.push_back({p.x, 0, p.y});
            mesh_->normals.push_back(engine::Vec3::up);
            mesh_->uv.push_back({p.x + 0.5f, p.y + 0.5f});
        }
    }
    void Rectangle(Vector2 min, Vector2 max) {
        Triangle(min, {max.x, min.y}, max);
        Triangle(min, max, {min.x, max.y});
    }
    std::shared_ptr<engine::Mesh> Finish() {
        mesh_->MarkChanged();
        return std::move(mesh_);
    }

private:
    std::shared_ptr<engine::Mesh> mesh_;
};

std::shared_ptr<engine::Mesh> Plus() {
    FlatShape s("SafePlus");
    s.Rectangle({-0.5f, -kBar / 2}, {0.5f, kBar / 2});
    s.Rectangle({-kBar / 2, -0.5f}, {kBar / 2, 0.5f});
    return s.Finish();
}

std::shared_ptr<engine::Mesh> Minus() {
    FlatShape s("SafeMinus");
    s.Rectangle({-0.5f, -kBar / 2}, {0.5f, kBar / 2});
    return s.Finish();
}

// The upper row's teeth hang from the far bar (towards +z), the lower row's stand on the near one; their tips pass
// each other a little, as a closing trap's do.
std::shared_ptr<engine::Mesh> Jaw() {
    FlatShape s("SafeJaw");
    const float edge = 0.5f - kJawBar, tip = 0.08f;
    s.Rectangle({-0.5f, edge}, {0.5f, 0.5f});
    s.Rectangle({-0.5f, -0.5f}, {0.5f, -edge});
    const float tooth = 1.0f / kUpperTeeth;
    for (int i = 0; i < kUpperTeeth; ++i) {
        const float left = -0.5f + tooth * static_cast<float>(i);
        s.Triangle({left, edge}, {left + tooth, edge}, {left + tooth / 2, -tip});
        if (i + 1 < kUpperTeeth) {
            const float middle = left + tooth;
            s.Triangle({middle - tooth / 2, -edge}, {middle + tooth / 2, -edge}, {middle, tip});
        }
    }
    return s.Finish();
}

std::shared_ptr<engine::Material> Ink(const char* name, engine::Color colour) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::kUnlit, name);
    m->SetColorMain(colour);
    m->cullBackFaces = false;  // flat: nothing behind it to save
    return m;
}

}  // namespace

std::shared_ptr<const SafeTileLook> MakeSafeTileLook() {
    auto look = std::make_shared<SafeTileLook>();
    look->plus = Plus();
    look->minus = Minus();
    look->jaw = Jaw();
    look->lightInkMaterial = Ink("Safe Light Ink", look->lightInk);
    look->darkInkMaterial = Ink("Safe Dark Ink", look->darkInk);
    return look;
}
