#include "subsystems/race/board/TileController.h"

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

TileController::Style TileController::ShownStyle() const {
    Style style = StyleOf(Type);
    if (!safeShown()) return style;
    const SafeTileLook& safe = *SafeLook;
    switch (Type) {
        case TileType::PositiveTeleport:
            style.background = safe.forwardBackground;
            style.textColor = safe.lightInk;
            break;
        case TileType::NegativeTeleport:
            style.background = safe.backwardBackground;
            style.textColor = safe.darkInk;
            break;
        case TileType::Normal:
            if (trapped_) {
                style.background = safe.trapBackground;
                style.textColor = safe.lightInk;
            }
            break;
    }
    return style;
}

engine::Color TileController::FlashColour(TileType type) const {
    const bool forward = type == TileType::PositiveTeleport;
    if (safeShown()) return forward ? SafeLook->forwardBackground : SafeLook->backwardBackground;
    return forward ? PositiveBackground : NegativeBackground;
}

std::string TileController::LabelText() const {
    // Negative numbers carry their own minus sign; only positive teleports get a sign added.
    return Type == TileType::PositiveTeleport ? "+" + Text : Text;
}

void TileController::UpdateTileStyle() {
    const Style style = ShownStyle();
    RestyleSurface();
    PrepareLight();
    ShowSymbols();
    shownText_ = LabelText();
    if (engine::TextLabel* label = TextNumber.Get()) {
        label->color = style.textColor;
        label->outlineColor = engine::ToColor(style.outlineColor);
        label->outlineWidth = style.outlineWidth;
        label->SetText(shownText_);
    }
}

void TileController::RestyleSurface() {
    engine::MeshRenderer* surface = Mesh.Get();
    if (!surface) return;
    const Style style = ShownStyle();
    // Emptied each time, so that no value of a previous kind lingers; the shared material stays as it is.
    block_.Clear();
    block_.SetColor(engine::ShaderProps::kBackground, style.background);
    block_.SetFloat(engine::ShaderProps::kMaskOpacity, style.borderOpacity);
    surface->SetPropertyBlock(block_);
}

void TileController::SetSafeColours(bool on) {
    if (safeColours_ == on) return;
    safeColours_ = on;
    UpdateTileStyle();
}

void TileController::SetTrapped(bool trapped) {
    if (trapped_ == trapped) return;
    trapped_ = trapped;
    if (safeShown()) UpdateTileStyle();
}

void TileController::ShowSymbols() {
    const std::shared_ptr<engine::Mesh>* shape = nullptr;
    const std::shared_ptr<engine::Material>* ink = nullptr;
    if (safeShown()) {
        const SafeTileLook& safe = *SafeLook;
        if (Type == TileType::PositiveTeleport) {
            shape = &safe.plus;
            ink = &safe.lightInkMaterial;
        } else if (Type == TileType::NegativeTeleport) {
            shape = &safe.minus;
            ink = &safe.darkInkMaterial;
        } else if (trapped_) {
            shape = &safe.jaw;
            ink = &safe.lightInkMaterial;
        }
    }
    for (const engine::Ref<engine::MeshRenderer>& ref : Symbols) {
        engine::MeshRenderer* mark = ref.Get();
        if (!mark) continue;
        if (shape) {
            mark->mesh = *shape;
            mark->SetSharedMaterial(*ink);
        }
        mark->SetEnabled(shape != nullptr);
    }
}

void TileController::PrepareLight() {
    if (Type == TileType::Normal) return;
    engine::MeshRenderer* overlay = Light.Get();
    engine::Material* material = overlay ? overlay->material() : nullptr;
    if (!material) return;
    // A teleport tile flashes in the race: its overlay's own copy and the two values the flash writes are made
    // now, at load, so that the first flash allocates nothing. The opacity keeps its value: nothing shows yet.
    material->SetColor(engine::ShaderProps::kTint, FlashColour(Type).WithAlpha(Alpha));
    material->SetFloat(engine::ShaderProps::kGlobalOpacity, material->GetFloat(engine::ShaderProps::kGlobalOpacity));
}

void TileController::ShowLight(TileType type) {
    engine::MeshRenderer* overlay = Light.Get();
    if (!overlay) return;
    // The overlay's own material copy: other tiles sharing the material do not flash.
    engine::Material* material = overlay->material();
    if (!material) return;
    material->SetColor(engine::ShaderProps::kTint, FlashColour(type).WithAlpha(Alpha));

    FadeLight(1, InAnimation).OnComplete([this] { FadeLight(0, OutAnimation); });
}

engine::TweenHandle TileController::FadeLight(float to, float seconds) {
    // Filed under this tile, so a tile destroyed mid-flash kills the tween; it reaches the material through the
    // renderer's handle. Each callable holds only `this`, which std::function keeps without allocating.
    return engine::Tween::Float([this] { return LightOpacity(); }, [this](float v) { SetLightOpacity(v); }, to,
                                seconds)
        .SetTarget(this);
}

float TileController::LightOpacity() const {
    const engine::MeshRenderer* r = Light.Get();
    const engine::Material* m = r ? r->sharedMaterial().get() : nullptr;
    return m ? m->GetFloat(engine::ShaderProps::kGlobalOpacity) : 0.0f;
}

void TileController::SetLightOpacity(float opacity) {
    engine::MeshRenderer* r = Light.Get();
    if (engine::Material* m = r ? r->material() : nullptr) m->SetFloat(engine::ShaderProps::kGlobalOpacity, opacity);
}
