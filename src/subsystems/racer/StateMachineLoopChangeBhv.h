#pragma once
// On a state of the racer's animation: once the state has played through, fires a chosen trigger on every update
// until the state is left (so a one-shot state hands over to the next one by itself).
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace Korvane {

class StateMachineLoopChangeBhv : public engine::StateMachineBehaviour {
public:
    std::string stateAfterLoop = "";

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

    // How many times the trigger was fired in the current visit of the state.
    int loopIndex() const { return currentLoopIndex; }

private:
    int currentLoopIndex = 0;
};

}  // namespace Korvane
