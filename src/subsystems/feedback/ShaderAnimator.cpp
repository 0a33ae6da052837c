/*
 * Steps float records and copies their values into renderer materials. Start fills the list that
 * StartTransition searches by name; StartTransition puts the match on the running list and
 * switches the component on, and Update does the rest.
 */
#include "subsystems/feedback/ShaderAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace Korvane {

ShaderParamFloat* ShaderAnimator::AddShaderParam(const ShaderParamFloat& record) {
    // Each record has its own allocation, so pointers to it stay valid when this vector grows.
    shaderParams.push_back(std::make_unique<ShaderParamFloat>(record));
    return shaderParams.back().get();
}

void ShaderAnimator::AddRenderer(engine::Renderer* renderer) { meshes.emplace_back(renderer); }

void ShaderAnimator::Start() {
    paramDisabled.clear();
    // StartTransition searches only this list, so it finds nothing before Start has run, nor a
    // record added afterwards.
    for (const auto& record : shaderParams) paramDisabled.push_back(record.get());
    if (!meshes.empty()) return;  // scene data chose the renderers
    std::vector<engine::Renderer*> found;
    gameObject()->GetComponentsInChildren(found);
    for (engine::Renderer* renderer : found) meshes.emplace_back(renderer);
}

void ShaderAnimator::Update() {
    if (paramsEnabled.empty()) {
        SetEnabled(false);
        return;
    }
    const float step = engine::Time::deltaTime();
    // Backwards, so that a finished transition can leave the running list during the walk.
    for (size_t i = paramsEnabled.size(); i-- > 0;) {
        ShaderParamFloat* record = paramsEnabled[i];
        // With a final value of 1 and steps of 0.4, the value goes 0.4, 0.8, then 1.2 is cut to 1;
        // that 1 is written to the materials below before the completion check.
        record->Advance(step);
        const int property = engine::PropertyToID(record->param);
        for (size_t m = meshes.size(); m-- > 0;) {
            engine::Renderer* renderer = meshes[m].Get();
            if (!renderer) continue;  // destroyed since it was listed
            if (engine::Material* own = renderer->material()) own->SetFloat(property, record->CurrentValue());
        }
        if (record->IsCompleted()) {
            paramsEnabled.erase(std::find(paramsEnabled.begin(), paramsEnabled.end(), record));
            paramDisabled.push_back(record);
        }
    }
}

void ShaderAnimator::StartTransition(std::string_view paramName) {
    for (ShaderParamFloat* record : paramDisabled) {
        if (record->param != paramName) continue;
        paramsEnabled.push_back(record);
        SetEnabled(true);
        return;
    }
}

}  // namespace Korvane
