#include "race/board/TileController.h"

#include "engine/render/ShaderNames.h"
#include "engine/tween/Tween.h"

TileController::Style TileController::StyleOf(TileType type) const {
    switch (type) {
        case TileType::PositiveTeleport:
            return {PositiveBackground, PositiveTextColor, PositiveOutlineWidth, PositiveOutlineColor,
                    PositiveBorderOpacity};
        case TileType::NegativeTeleport:
            return {NegativeBackground, NegativeTextColor, NegativeOutlineWidth, NegativeOutlineColor,
                    NegativeBorderOpacity};
        case TileType::Normal:
            break;
    }
    return {NormalBackground, NormalTextColor, NormalOutlineWidth, NormalOutlineColor, NormalBorderOpacity};
}

std::string TileController::LabelText() const {
    // Negative numbers carry their own minus sign; only positive teleports get a sign added.
    return Type == TileType::PositiveTeleport ? "+" + Text : Text;
}

void TileController::UpdateTileStyle() {
    const Style style = StyleOf(Type);
    // A fresh block each time, so that no value of a previous kind lingers; the shared material stays as it is.
    if (engine::MeshRenderer* surface = Mesh.Get()) {
        engine::MaterialPropertyBlock block;
        block.SetColor(engine::ShaderProps::kBackground, style.background);
        block.SetFloat(engine::ShaderProps::kMaskOpacity, style.borderOpacity);
        surface->SetPropertyBlock(block);
    }
    shownText_ = LabelText();
    if (engine::TextLabel* label = TextNumber.Get()) {
        label->color = style.textColor;
        label->outlineColor = engine::ToColor(style.outlineColor);
        label->outlineWidth = style.outlineWidth;
        label->SetText(shownText_);
    }
}

void TileController::ShowLight(TileType type) {
    engine::MeshRenderer* overlay = Light.Get();
    if (!overlay) return;
    // The overlay's own material copy: other tiles sharing the material do not flash.
    engine::Material* material = overlay->material();
    if (!material) return;
    const engine::Color source = type == TileType::PositiveTeleport ? PositiveBackground : NegativeBackground;
    material->SetColor(engine::ShaderProps::kTint, source.WithAlpha(Alpha));

    // The tweens reach the material through the renderer's handle, so a tile destroyed mid-flash is never touched.
    const engine::Ref<engine::MeshRenderer> light = Light;
    auto get = [light] {
        engine::MeshRenderer* r = light.Get();
        engine::Material* m = r ? r->material() : nullptr;
        return m ? m->GetFloat(engine::ShaderProps::kGlobalOpacity) : 0.0f;
    };
    auto set = [light](float v) {
        engine::MeshRenderer* r = light.Get();
        if (engine::Material* m = r ? r->material() : nullptr) m->SetFloat(engine::ShaderProps::kGlobalOpacity, v);
    };
    const float fadeOut = OutAnimation;
    engine::Tween::Float(get, set, 1, InAnimation).SetTarget(this).OnComplete([this, get, set, fadeOut] {
        engine::Tween::Float(get, set, 0, fadeOut).SetTarget(this);
    });
}
