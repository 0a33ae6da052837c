#pragma once
// On a state of the racer's animation: picks a random value for a parameter when the state is entered, so that
// a state with variants (several idles, several cheers) plays a different one each visit.
#include <cstdint>
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

class StateMachineRandomizeStateBhv : public engine::StateMachineBehaviour {
public:
    int32_t Min = 0;
    int32_t Max = 0;
    std::string parameterName;
    // True: a float blend position in steps of 1 / (Max - Min); false: an integer from Min to Max.
    bool useBlendTree = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
