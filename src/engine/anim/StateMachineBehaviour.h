#pragma once
// Code attached to a state of an animation controller. Each Animator gets its own instances (copies of the
// prototype given to the controller), so a behaviour may keep per-racer state in its fields.
//
// Order across a transition from A to B: A's updates ... B.OnStateEnter, then both update while they blend,
// then A.OnStateExit when the blend completes (at once for a transition without blend time).
namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    // Every Animator update while the state plays (after its time has advanced).
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace engine
