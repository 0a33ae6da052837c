#pragma once
// Animates shader properties of an object's materials. Scene data lists named float transitions; starting one by
// name runs it every frame, writing its value into each renderer's own material, until it reaches its final value.
// With nothing running the animator switches itself off, so an idle one costs no frame time.
//
// A transition moves by one unit per second of game time from wherever it stands (a first run from 0; a finished
// one keeps its final value). Its records are shared by the animator's lists: one record, wherever it is listed.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "subsystems/feedback/ShaderParamFloat.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace Korvane {

class ShaderAnimator : public engine::Component {
public:
    // Scene data: appends a transition (kept in this order) and returns the animator's own record.
    ShaderParamFloat* AddShaderParam(const ShaderParamFloat& record);
    // Appends a renderer whose materials receive the values. Renderers given before the first frame replace the
    // search of this object and its children.
    void AddRenderer(engine::Renderer* renderer);

    // Runs the first idle transition named `paramName`; an unknown name changes nothing.
    void StartTransition(std::string_view paramName);

    void Start() override;
    void Update() override;

private:
    std::vector<std::unique_ptr<ShaderParamFloat>> shaderParams;
    std::vector<engine::Ref<engine::Renderer>> meshes;
    std::vector<ShaderParamFloat*> paramsEnabled;  // running
    std::vector<ShaderParamFloat*> paramDisabled;  // can be started by name
};

}  // namespace Korvane
