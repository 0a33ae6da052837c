#pragma once
// An animator controller that only records: the given triggers (and bools), one still state and no transitions, so
// that a trigger once fired stays set and a test can read back what a component fired.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace test_support {

inline std::shared_ptr<const engine::AnimatorController> TriggerRecorder(const std::vector<std::string>& triggers,
                                                                         const std::vector<std::string>& bools = {}) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const std::string& t : triggers) c->AddTrigger(t);
    for (const std::string& b : bools) c->AddBool(b);
    engine::AnimationClip still;
    still.name = "Still";
    still.length = 1;
    c->AddState("Still", still);
    return c;
}

// Those of `triggers` that are set, in their order.
inline std::vector<std::string> SetTriggers(const engine::Animator& animator, const std::vector<std::string>& triggers) {
    std::vector<std::string> set;
    for (const std::string& t : triggers)
        if (animator.IsTriggerSet(t)) set.push_back(t);
    return set;
}

inline void ClearTriggers(engine::Animator& animator, const std::vector<std::string>& triggers) {
    for (const std::string& t : triggers) animator.ResetTrigger(t);
}

}  // namespace test_support
