/*
 * Compares the state's normalized time, where 1 is one full play, with that end point and fires
 * the trigger past it; leaving the state clears the count.
 */
#include "subsystems/racer/StateMachineLoopChangeBhv.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"

namespace Korvane {

void StateMachineLoopChangeBhv::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                              int /*layerIndex*/) {
    // Exactly 1.0 does not fire yet; 1.02 does.
    if (stateInfo.normalizedTime <= 1.0f) return;
    animator.SetTrigger(stateAfterLoop);
    ++currentLoopIndex;
}

void StateMachineLoopChangeBhv::OnStateExit(engine::Animator& /*animator*/,
                                            const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    currentLoopIndex = 0;
}

}  // namespace Korvane
