#pragma once
// Plays an AnimatorController on the skeleton under its object: keeps parameter values, runs transitions and
// state behaviours, cross-fades poses and writes the bones' local rotations and positions.
//
// It updates once per frame in the Update moment, by Time::deltaTime() (so it stops with the game's time scale)
// times `speed`. Bones are the descendants (or the object itself) whose names the clips use, found breadth-first
// on the first update after the controller is set or after Rebind(); bones no clip of the current states touches
// are held at their rest pose (their local values when bound). One layer (index 0) is played.
// Apart from binding, an update allocates nothing.
//
// Bad names (a parameter or state that does not exist, a parameter of another type) log one warning per name and
// are otherwise ignored; a controller that fails validation logs each problem when it is set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

class Animator final : public Component {
public:
    // Multiplies the playback of every state and the blend times; below zero counts as zero.
    float speed = 1;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
    // Finds the bones again on the next update (after the skeleton under the object changed).
    void Rebind() { bound_ = false; }
    // Finds the bones now rather than on the first update: a copy kept hidden until it is needed then starts
    // without allocating.
    void BindNow() {
        if (controller_) Bind();
    }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // True while a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // The state playing (the source while a cross-fade runs). Only layer 0 exists; others read as nothing.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded to; nothing when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Switches to a state at once (no fade), at the given normalised time. Asked from inside a state behaviour, it
    // happens at the end of the current update.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

    // This animator's instance of a behaviour on a state (the first of that type); null when there is none.
    template <class B>
    B* GetBehaviour(std::string_view stateName) const {
        const int state = controller_ ? controller_->FindState(stateName) : -1;
        if (state < 0) return nullptr;
        for (const auto& b : behaviours_[static_cast<size_t>(state)])
            if (auto* found = dynamic_cast<B*>(b.get())) return found;
        return nullptr;
    }

    void Update() override;

private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct ResolvedCondition {
        AnimatorConditionMode mode;
        int parameter;  // -1: unknown name, never holds
        float threshold;
    };
    struct ResolvedTransition {
        const AnimatorStateTransition* description;
        size_t firstCondition;
        size_t conditionCount;
        bool usable;  // a known destination and something that can fire it
    };
    struct Playing {
        int state = -1;
        float normalizedTime = 0;
        float previousTime = 0;  // before the last advance, for exit times
    };
    struct Bone {
        Ref<Transform> transform;
        Vector3 restPosition{0, 0, 0};
        Quaternion restRotation{1, 0, 0, 0};
    };
    struct BonePose {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
    };

    // -1 (after one warning per name) when the name is missing or of another type. A read may also ask a
    // trigger for its bool value.
    int FindParameterOfType(std::string_view name, AnimatorControllerParameterType type, const char* use,
                            bool reading = false) const;
    void WarnOnce(std::string_view key, std::string message) const;
    void ResolveTransitions();
    void Bind();
    bool ConditionsHold(const ResolvedTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, const Playing& p) const;
    const ResolvedTransition* FindTransition() const;
    void StartTransition(const ResolvedTransition& t);
    void SwitchTo(int state, float normalizedTime);
    void RunPendingPlays();
    void Advance(Playing& p, float dt) const;
    AnimatorStateInfo InfoOf(const Playing& p) const;
    void CallEnter(const Playing& p);
    void CallUpdate(const Playing& p);
    void CallExit(const Playing& p);
    void EvaluateInto(const Playing& p, std::vector<BonePose>& pose) const;
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    std::vector<ResolvedCondition> conditions_;
    std::vector<ResolvedTransition> anyTransitions_;
    std::vector<std::vector<ResolvedTransition>> stateTransitions_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;

    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    bool entered_ = false;  // the default state's OnStateEnter has run
    bool updating_ = false;
    int pendingPlayState_ = -1;
    float pendingPlayTime_ = 0;

    bool bound_ = false;
    std::vector<Bone> bones_;
    std::vector<std::vector<int>> trackBones_;  // per state, per clip track: index in bones_ or -1
    std::vector<BonePose> pose_;
    std::vector<BonePose> blendPose_;

    mutable std::vector<std::string> warned_;  // names already warned about, so a bad name logs once
};

}  // namespace engine
