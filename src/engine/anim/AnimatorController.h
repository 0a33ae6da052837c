#pragma once
// The description of an animation state machine: parameters, states with their clips and behaviours, and the
// transitions between them. One controller is shared by every Animator that plays it (build it once, hand out a
// shared pointer); each Animator keeps its own parameter values, times and behaviour instances. Build it fully
// first: Animators index into it, so it must not change while any Animator plays it.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddTrigger("jump");
//   int idle = c->AddState("Idle", clips::IdleSway());
//   int jump = c->AddState("Jump", clips::JumpTuck());
//   c->AddTransition(idle, jump).When(AnimatorConditionMode::If, "jump").WithDuration(0.1f);
//   c->AddTransition(jump, idle).WithExitTime(1.0f);
//
// Transitions: the any-state ones are tried first, then the current state's, each list in the order added; the
// first whose conditions all hold (and whose exit time has come, if it has one) fires, and consumes every trigger
// its conditions name. Triggers stay set until a transition consumes them. While a cross-fade runs no other
// transition starts; it is looked for again once the fade completes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool (or a trigger, If only); Greater / Less test an int or a float against the threshold;
// Equals / NotEqual test an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// Whether a condition mode can test a parameter of the type (a mismatch never holds).
bool ConditionModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type);
const char* ParameterTypeName(AnimatorControllerParameterType type);

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destinationState = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source state from which the transition may fire. Below 1 on a looping state it is
    // met again in every loop (from that point of the loop to its end); from 1 up it is met once reached.
    float exitTime = 1;
    float duration = 0.1f;  // seconds of cross-fade; 0 switches at once
    // Any-state transitions only: whether the transition may restart the state that already plays.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& WithExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorStateTransition& WithDuration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorStateTransition& ToSelf(bool allowed) {
        canTransitionToSelf = allowed;
        return *this;
    }
};

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;  // multiplies the clip's playback
    std::vector<AnimatorStateTransition> transitions;
    std::vector<BehaviourFactory> behaviours;  // one instance per Animator, made when the controller is set
};

class AnimatorController {
public:
    std::string name = "Controller";
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    int defaultState = 0;  // the state entered first; the first state added unless changed

    void AddTrigger(std::string parameterName);
    void AddBool(std::string parameterName, bool defaultValue = false);
    void AddInt(std::string parameterName, int defaultValue = 0);
    void AddFloat(std::string parameterName, float defaultValue = 0);

    // Returns the new state's index.
    int AddState(std::string stateName, AnimationClip clip, float speed = 1);
    // The returned reference is for chaining right away; adding more transitions may move it.
    AnimatorStateTransition& AddTransition(int fromState, int toState);
    AnimatorStateTransition& AddAnyStateTransition(int toState);

    // Attaches a behaviour to a state: every Animator gets its own copy of `prototype`.
    template <class B>
    void AddBehaviour(int state, B prototype) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, B>);
        states.at(static_cast<size_t>(state)).behaviours.push_back(
            [prototype]() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<B>(prototype); });
    }

    int FindState(std::string_view stateName) const;          // -1 when missing
    int FindParameter(std::string_view parameterName) const;  // -1 when missing

    // Every problem in the description (unknown names, conditions that cannot apply to their parameter, bad
    // clips, transitions that could never or would always fire), each naming the controller, the place and the
    // reason; empty when sound. An Animator logs these when it is given the controller.
    std::vector<std::string> Validate() const;
};

}  // namespace engine
