#pragma once
// A full-screen post-process pass: a component on the camera's object. Each rendered frame, after the 3D scene,
// the render system calls OnRenderImage on each enabled effect (on every back end, so that property writes run
// in tests too) and draws the picture through the returned material; null skips the pass for this frame.
// The material's shader reads the picture so far as "_MainTex".
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class ImageEffect : public Component {
public:
    virtual Material* OnRenderImage() = 0;
};

// An effect that draws through a fixed material (a fade, a tint), set in scene data.
class MaterialImageEffect : public ImageEffect {
public:
    std::shared_ptr<Material> effectMaterial;
    Material* OnRenderImage() override { return effectMaterial.get(); }
};

}  // namespace engine
