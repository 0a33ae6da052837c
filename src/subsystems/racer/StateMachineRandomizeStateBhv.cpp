#include "subsystems/racer/StateMachineRandomizeStateBhv.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

void StateMachineRandomizeStateBhv::OnStateEnter(engine::Animator& animator,
                                                 const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    if (!useBlendTree) {
        animator.SetInt(parameterName, engine::Random::Range(Min, Max + 1));
        return;
    }
    // The step would divide by zero; the parameter keeps its value rather than becoming infinite.
    if (Max == Min) {
        engine::Log::Warning("StateMachineRandomizeStateBhv: parameter \"{}\": Max equals Min ({}) in blend mode",
                             parameterName, Min);
        return;
    }
    const int k = engine::Random::Range(0, Max + 1);
    animator.SetFloat(parameterName, static_cast<float>(k) * (1.0f / static_cast<float>(Max - Min)));
}
