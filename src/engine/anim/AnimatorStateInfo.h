#pragma once
// What an Animator reports about a state it is playing.
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;     // the state's name in its controller; empty when nothing plays
    int stateIndex = -1;       // index in the controller's states
    float normalizedTime = 0;  // 1 = one full play; keeps growing past 1 (looping or holding the last pose)
    float length = 0;          // seconds of one full play of the state's clip at speed 1
    float speed = 1;           // the state's own speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return stateIndex >= 0 && name == stateName; }
};

}  // namespace engine
