/*
 * Builds the two animation state machines as data: states with their clips, named triggers, and
 * the transitions those triggers fire. The racer's is generated from a table in which any state
 * can be entered from any other, while the trap's is a fixed chain. Both are returned as pointers
 * to const, so the animators sharing one cannot alter it.
 */
#include "game/assembly/AnimationControllers.h"

#include "engine/anim/clips/RacerClips.h"
#include "engine/anim/clips/TrapClips.h"
#include "subsystems/racer/StateMachineLoopChangeBhv.h"

namespace {
constexpr float kBlend = 0.1f;  // s of cross-fade between racer states
}  // namespace

std::shared_ptr<const engine::AnimatorController> MakeRacerController() {
    namespace clips = engine::clips;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Racer";
    struct Entry {
        const char* state;
        const char* trigger;
        engine::AnimationClip clip;
    };
    // One row makes a trigger, a state and its any-state transition, so a new pose needs only a
    // new row.
    const Entry entries[] = {
        {"Idle", "idle", clips::IdleSway()},   {"Charge", "charge", clips::ChargeCrouch()},
        {"Jump", "jump", clips::JumpTuck()},   {"Run", "run", clips::RunCycle()},
        {"Injured", "injured", clips::Injured()}, {"Cheer", "cheer", clips::Cheer()},
        {"Sit", "sitDown", clips::Sit()},      {"Land", "land", clips::Land()},
    };
    for (const Entry& e : entries) c->AddTrigger(e.trigger);
    for (const Entry& e : entries) {
        const int state = c->AddState(e.state, e.clip);
        c->AddAnyStateTransition(state).When(engine::AnimatorConditionMode::If, e.trigger).WithDuration(kBlend);
    }
    // A landing plays once, then hands back to standing.
    Korvane::StateMachineLoopChangeBhv backToIdle;
    // This matches the trigger "idle" in the table, not the state "Idle"; the two differ in case.
    backToIdle.stateAfterLoop = "idle";
    // Land is looked up by name, so renaming its row means changing this too.
    c->AddBehaviour(c->FindState("Land"), backToIdle);
    return c;
}

std::shared_ptr<const engine::AnimatorController> MakeTrapController() {
    namespace clips = engine::clips;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Trap";
    c->AddTrigger("close");
    c->AddTrigger("open");
    const int open = c->AddState("Open", clips::TrapOpenIdle());
    const int closed = c->AddState("Closed", clips::TrapClose());
    const int opening = c->AddState("Opening", clips::TrapOpen());
    // Zero duration cuts straight to the clip, without the cross-fade the racers use.
    c->AddTransition(open, closed).When(engine::AnimatorConditionMode::If, "close").WithDuration(0);
    c->AddTransition(closed, opening).When(engine::AnimatorConditionMode::If, "open").WithDuration(0);
    return c;
}
