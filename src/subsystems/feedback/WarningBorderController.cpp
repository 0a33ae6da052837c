/*
 * Copies the component's fields into a border material and decides per frame whether the pass
 * runs. StartInjury and StopInjury change only GlobalOpacity; OnRenderImage carries it to the
 * shader.
 */
#include "subsystems/feedback/WarningBorderController.h"

#include "engine/render/ShaderNames.h"

namespace {
// Looked up once: the pass runs every frame and must not search names.
struct BorderPropertyIds {
    int tint = engine::PropertyToID(engine::ShaderProps::kTint);
    int width = engine::PropertyToID(engine::ShaderProps::kWidth);
    int timescale = engine::PropertyToID(engine::ShaderProps::kTimescale);
    int globalOpacity = engine::PropertyToID(engine::ShaderProps::kGlobalOpacity);
    int minOpacity = engine::PropertyToID(engine::ShaderProps::kMinOpacity);
    int maxOpacity = engine::PropertyToID(engine::ShaderProps::kMaxOpacity);
    int blurWidth = engine::PropertyToID(engine::ShaderProps::kBlurWidth);
    int blurOpacity = engine::PropertyToID(engine::ShaderProps::kBlurOpacity);
};

const BorderPropertyIds& Ids() {
    // Built on the first call rather than at program start, then shared by every controller.
    static const BorderPropertyIds ids;
    return ids;
}
}  // namespace

void WarningBorderController::StartInjury() {
    // Without the variable, GlobalOpacity keeps its value, so a border already showing stays.
    if (!Opacity) return;
    GlobalOpacity = Opacity->Value();
}

void WarningBorderController::StopInjury() { GlobalOpacity = 0; }

engine::Material* WarningBorderController::OnRenderImage() {
    engine::Material* border = Material.get();
    if (!border) return nullptr;
    const BorderPropertyIds& ids = Ids();
    border->SetColor(ids.tint, Tint);
    border->SetFloat(ids.width, Width);
    border->SetFloat(ids.timescale, Timescale);
    border->SetFloat(ids.globalOpacity, GlobalOpacity);
    border->SetFloat(ids.minOpacity, MinOpacity);
    border->SetFloat(ids.maxOpacity, MaxOpacity);
    border->SetFloat(ids.blurWidth, BlurWidth);
    border->SetFloat(ids.blurOpacity, BlurOpacity);
    // Tested after the writes, so the material also receives the zero that StopInjury sets; a
    // negative opacity skips the pass too.
    return GlobalOpacity > 0 ? border : nullptr;
}
