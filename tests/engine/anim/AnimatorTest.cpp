// The animation state machine: triggers and parameters fire transitions, any-state transitions, exit times,
// normalised time, cross-fades of poses, state behaviours and their order, and bad names.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"

// Replaces operator new for this program, to show a steady-state update allocates nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

using Mode = AnimatorConditionMode;

// Drives an Animator frame by frame and checks its current state, the arm's pose, the behaviour
// calls and the log. A test builds a controller, installs it with Play() and then alternates
// parameter changes with Frames(). In one update the state's time advances and its behaviours run
// before transitions are tested, so a trigger set between frames acts in the next one, and a state
// entered by a transition starts at time zero. At this step a one-second clip gains 0.125 of
// normalised time per frame, so eight frames make one play.
constexpr float kFrame = 0.125f;  // exact in binary, so times add up without rounding

// A clip of `seconds` that turns the bone "Arm" about x from 0 to `degrees` over one play.
AnimationClip ArmClip(std::string name, float seconds, float degrees, bool loop = true) {
    // Linear interpolation makes the expected angle a plain product: with 80 degrees, normalised
    // time 0.25 gives 20.
    AnimationClip clip = MakeClip(std::move(name), seconds, loop, CurveInterpolation::Linear);
    clip.Rotate("Arm", {{0, {0, 0, 0}}, {1, {degrees, 0, 0}}});
    return clip;
}

// Records every behaviour call as "<label>:enter" and so on.
struct Recorder : StateMachineBehaviour {
    // Each animator runs its own copy of a behaviour, but the copied pointer still leads to the
    // one log, so the vector must outlive the frames that are run.
    Recorder(std::string label, std::vector<std::string>* log) : label(std::move(label)), log(log) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Record("enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override { Record("update", info); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Record("exit", info); }
    void Record(const char* what, const AnimatorStateInfo& info) {
        log->push_back(label + ":" + what);
        // The label doubles as the expected state name, so a recorder must be labelled exactly
        // like the state it is added to.
        EXPECT_TRUE(info.IsName(label));
        ++calls;
    }
    std::string label;
    std::vector<std::string>* log;
    // Counted per instance, unlike the log, so a test can tell two animators' copies apart.
    int calls = 0;
};

// Gives each test its own engine and a small hierarchy, Racer > Body > Arm, with the animator on
// the top object and an empty controller for the test to fill.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        root = engine.activeScene().CreateGameObject("Racer");
        GameObject* body = engine.activeScene().CreateGameObject("Body", root->transform());
        // The arm sits two levels below the animator, so a bone lookup limited to direct children
        // would miss it.
        arm = engine.activeScene().CreateGameObject("Arm", body->transform())->transform();
        animator = root->AddComponent<Animator>();
        controller = std::make_shared<AnimatorController>();
    }

    // Installs the controller, whereas Animator::Play jumps to a state. Tests finish the graph
    // first and set parameters afterwards, because the values belong to the animator and not to
    // the controller.
    void Play() { animator->SetController(controller); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // During a cross-fade this is still the state being left; the next one takes its place when
    // the fade ends.
    std::string_view Current() { return animator->GetCurrentAnimatorStateInfo(0).name; }
    // A turn by an angle about x has x = sin(half) and w = cos(half), so atan2 yields half the
    // angle: 40 for a turn of 80 degrees, doubled back to 80. This holds only for turns purely
    // about x, as ArmClip makes them.
    float ArmAngle() { return glm::degrees(2.0f * std::atan2(arm->localRotation().x, arm->localRotation().w)); }

    Engine engine;
    GameObject* root = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, ATriggerFiresItsTransitionAndIsConsumed) {
    controller->AddTrigger("jump");
    const int idle = controller->AddState("Idle", ArmClip("idle", 1, 0));
    const int jump = controller->AddState("Jump", ArmClip("jump", 1, 0));
    // A duration of zero completes the switch in the frame that takes it, so Current() shows the
    // new state straight afterwards.
    controller->AddTransition(idle, jump).When(Mode::If, "jump").WithDuration(0);
    Play();

    Frames(1);
    EXPECT_EQ(Current(), "Idle");
    animator->SetTrigger("jump");
    EXPECT_TRUE(animator->IsTriggerSet("jump"));
    Frames(1);
    EXPECT_EQ(Current(), "Jump");
    EXPECT_FALSE(animator->IsTriggerSet("jump"));
}

TEST_F(AnimatorTest, ATriggerSetWhileNoTransitionMatchesStaysSetUntilOneDoes) {
    controller->AddTrigger("jump");
    controller->AddTrigger("land");
    const int idle = controller->AddState("Idle", ArmClip("idle", 1, 0));
    const int jump = controller->AddState("Jump", ArmClip("jump", 1, 0));
    controller->AddTransition(idle, jump).When(Mode::If, "jump").WithDuration(0);
    controller->AddTransition(jump, idle).When(Mode::If, "land").WithDuration(0);
    Play();

    animator->SetTrigger("land");  // only the jump listens for it
    Frames(3);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("land"));

    animator->SetTrigger("jump");
    // Both triggers are set now, yet the frame ends in Jump: the update takes one transition and
    // "land" has to wait for the next.
    Frames(1);
    EXPECT_EQ(Current(), "Jump");
    Frames(1);  // the old "land" is still set and now takes the jump back
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("land"));
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsAPendingTrigger) {
    controller->AddTrigger("jump");
    const int idle = controller->AddState("Idle", ArmClip("idle", 1, 0));
    const int jump = controller->AddState("Jump", ArmClip("jump", 1, 0));
    controller->AddTransition(idle, jump).When(Mode::If, "jump");
    Play();
    animator->SetTrigger("jump");
    // No frame runs between setting and resetting, so no update ever sees the trigger.
    animator->ResetTrigger("jump");
    Frames(2);
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTest, EachConditionModeTestsItsParameter) {
    using Type = AnimatorControllerParameterType;
    struct Case {
        Type type;
        Mode mode;
        float threshold;
        float value;  // written as the parameter's own type
        bool fires;
    };
    // Apart from the last row, each pairing of type and mode has one row that fires and one that
    // does not. A value equal to the threshold satisfies neither Greater nor Less, and 0.5 is
    // exact in binary, so the float rows really test equality.
    const Case cases[] = {
        {Type::Int, Mode::Greater, 2, 3, true},      {Type::Int, Mode::Greater, 2, 2, false},
        {Type::Int, Mode::Less, 2, 1, true},         {Type::Int, Mode::Less, 2, 2, false},
        {Type::Int, Mode::Equals, 2, 2, true},       {Type::Int, Mode::Equals, 2, 3, false},
        {Type::Int, Mode::NotEqual, 2, 3, true},     {Type::Int, Mode::NotEqual, 2, 2, false},
        {Type::Float, Mode::Greater, 0.5f, 0.6f, true}, {Type::Float, Mode::Greater, 0.5f, 0.5f, false},
        {Type::Float, Mode::Less, 0.5f, 0.4f, true}, {Type::Float, Mode::Less, 0.5f, 0.5f, false},
        {Type::Bool, Mode::If, 0, 1, true},          {Type::Bool, Mode::If, 0, 0, false},
        {Type::Bool, Mode::IfNot, 0, 0, true},       {Type::Bool, Mode::IfNot, 0, 1, false},
        {Type::Float, Mode::Equals, 0.5f, 0.5f, false},  // floats cannot be compared for equality: never holds
    };
    for (const Case& c : cases) {
        // A new controller puts the same animator back in its first state, so a case does not
        // inherit B from the one before.
        auto made = std::make_shared<AnimatorController>();
        // Added to the list directly because the parameter's type comes from the table.
        made->parameters.push_back({"p", c.type, 0, 0, false});
        const int a = made->AddState("A", ArmClip("a", 1, 0));
        const int b = made->AddState("B", ArmClip("b", 1, 0));
        made->AddTransition(a, b).When(c.mode, "p", c.threshold).WithDuration(0);
        {
            LogCapture quiet;  // the float Equals case is reported as a bad controller
            animator->SetController(made);
        }
        // The value must go through the setter of the parameter's own type, since a mismatched
        // setter warns and changes nothing.
        if (c.type == Type::Int) animator->SetInt("p", static_cast<int>(c.value));
        if (c.type == Type::Float) animator->SetFloat("p", c.value);
        if (c.type == Type::Bool) animator->SetBool("p", c.value != 0);
        Frames(1);
        EXPECT_EQ(Current() == "B", c.fires) << "type " << static_cast<int>(c.type) << " mode "
                                             << static_cast<int>(c.mode) << " value " << c.value;
    }
}

TEST_F(AnimatorTest, EveryConditionOfATransitionMustHold) {
    controller->AddBool("Walk");
    controller->AddInt("speedLevel");
    const int idle = controller->AddState("Idle", ArmClip("idle", 1, 0));
    const int run = controller->AddState("Run", ArmClip("run", 1, 0));
    // "speedLevel" starts at 0, so with "Walk" alone the second condition, greater than 1, is
    // still unmet; the value 2 completes the pair.
    controller->AddTransition(idle, run).When(Mode::If, "Walk").When(Mode::Greater, "speedLevel", 1).WithDuration(0);
    Play();
    animator->SetBool("Walk", true);
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
    animator->SetInt("speedLevel", 2);
    Frames(1);
    EXPECT_EQ(Current(), "Run");
    // Unlike a trigger, a bool or an int keeps its value after a transition has used it.
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_EQ(animator->GetInt("speedLevel"), 2);
}

TEST_F(AnimatorTest, AnAnyStateTransitionFiresFromEveryStateAndComesBeforeTheStatesOwn) {
    controller->AddTrigger("injured");
    controller->AddTrigger("next");
    const int a = controller->AddState("A", ArmClip("a", 1, 0));
    const int b = controller->AddState("B", ArmClip("b", 1, 0));
    const int hurt = controller->AddState("Injured", ArmClip("hurt", 1, 0));
    controller->AddTransition(a, b).When(Mode::If, "next").WithDuration(0);
    controller->AddTransition(b, a).When(Mode::If, "injured").WithDuration(0);  // loses to the any-state one
    controller->AddAnyStateTransition(hurt).When(Mode::If, "injured").WithDuration(0);
    controller->AddTransition(hurt, a).When(Mode::If, "next").WithDuration(0);
    Play();

    // The first pass needs no trigger because the controller starts in A. Each pass returns to A
    // through "next", from where the second pass can use the same trigger to reach B.
    for (const char* from : {"A", "B"}) {
        if (std::string_view(from) == "B") animator->SetTrigger("next");
        Frames(1);
        ASSERT_EQ(Current(), from);
        animator->SetTrigger("injured");
        Frames(1);
        // From B, both the any-state transition and B's own one answer to "injured". Ending in
        // Injured and not in A shows that the any-state one is tried first.
        EXPECT_EQ(Current(), "Injured") << "from " << from;
        animator->SetTrigger("next");
        Frames(1);
        ASSERT_EQ(Current(), "A");
    }
}

TEST_F(AnimatorTest, AnAnyStateTransitionRestartsTheCurrentStateOnlyWhenAllowed) {
    for (bool allowed : {true, false}) {
        auto made = std::make_shared<AnimatorController>();
        made->AddTrigger("cheer");
        const int cheer = made->AddState("Cheer", ArmClip("cheer", 1, 0));
        made->AddAnyStateTransition(cheer).When(Mode::If, "cheer").WithDuration(0).ToSelf(allowed);
        animator->SetController(made);
        Frames(4);
        animator->SetTrigger("cheer");
        Frames(1);
        // Four frames reach 0.5, and the fifth advances to 0.625 before transitions are tested. A
        // permitted self-transition then starts the state again at 0; a refused one leaves 0.625
        // standing.
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, allowed ? 0.0f : 0.625f);
        EXPECT_EQ(animator->IsTriggerSet("cheer"), !allowed) << "a trigger nothing takes stays set";
    }
}

TEST_F(AnimatorTest, NormalisedTimeAdvancesWithClipLengthAndSpeedsAndKeepsGrowingPastOne) {
    struct Case {
        float clipSeconds, stateSpeed, animatorSpeed, timeScale;
        int frames;
        float want;
    };
    // The expected time is frames * 0.125 * state speed * animator speed * time scale / clip
    // seconds, so the second row gives 4 * 0.125 / 2 = 0.25. The result is not wrapped: the third
    // row reads 1.0 and the fifth 1.5.
    const Case cases[] = {
        {1, 1, 1, 1, 4, 0.5f},   {2, 1, 1, 1, 4, 0.25f}, {1, 2, 1, 1, 4, 1.0f}, {1, 1, 0.5f, 1, 4, 0.25f},
        {1, 1, 1, 1, 12, 1.5f},  // looping: one and a half plays
        {1, 1, 1, 0, 4, 0.0f},   // a paused game holds the animation
        {1, 1, -1, 1, 4, 0.0f},  // a negative speed counts as zero
    };
    for (const Case& c : cases) {
        auto made = std::make_shared<AnimatorController>();
        made->AddState("S", ArmClip("s", c.clipSeconds, 0), c.stateSpeed);
        animator->SetController(made);
        animator->speed = c.animatorSpeed;
        Time::SetTimeScale(c.timeScale);
        Frames(c.frames);
        // The scale is set through a static call and not on this fixture's engine, so it is put
        // back to 1 as soon as the frames have run.
        Time::SetTimeScale(1);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, c.want)
            << c.clipSeconds << " s, speeds " << c.stateSpeed << "/" << c.animatorSpeed << ", scale " << c.timeScale;
    }
}

TEST_F(AnimatorTest, ALoopingClipWrapsItsPoseAndAHoldingClipKeepsItsLastPose) {
    for (bool loop : {true, false}) {
        auto made = std::make_shared<AnimatorController>();
        made->AddState("S", ArmClip("s", 1, 80, loop));
        // Installing a controller starts its state at time zero, so both passes can use the same
        // frame counts.
        animator->SetController(made);
        Frames(2);
        EXPECT_NEAR(ArmAngle(), 20, 0.01f);
        Frames(8);  // normalised time 1.25
        // At 1.25 the looping clip reads phase 0.25, and a quarter of 80 degrees is 20 again. The
        // holding clip is clamped to phase 1 and stays at 80.
        EXPECT_NEAR(ArmAngle(), loop ? 20 : 80, 0.01f) << (loop ? "looping" : "holding");
    }
}

TEST_F(AnimatorTest, AnExitTimeTransitionWaitsForItsTimeAndItsConditions) {
    // The bool starts out true, so here only the exit time holds the transition back.
    controller->AddBool("ready", true);
    const int land = controller->AddState("Land", ArmClip("land", 1, 0, false));
    const int idle = controller->AddState("Idle", ArmClip("idle", 1, 0));
    controller->AddTransition(land, idle).WithExitTime(0.75f).When(Mode::If, "ready").WithDuration(0);
    Play();
    Frames(5);
    EXPECT_EQ(Current(), "Land");  // 0.625
    // The sixth frame reaches exactly 0.75, and reaching the exit time is enough; it need not be
    // passed.
    Frames(1);
    EXPECT_EQ(Current(), "Idle");  // 0.75
}

TEST_F(AnimatorTest, OnALoopingStateAnExitTimeBelowOneIsMetInEveryLoop) {
    controller->AddBool("go");
    const int run = controller->AddState("Run", ArmClip("run", 1, 0, true));
    const int stop = controller->AddState("Stop", ArmClip("stop", 1, 0));
    controller->AddTransition(run, stop).WithExitTime(0.5f).When(Mode::If, "go").WithDuration(0);
    Play();
    Frames(10);  // 1.25: past the exit point of the first loop, before that of the second
    animator->SetBool("go", true);
    // This frame ends at 1.375. Comparing that raw time with 0.5 would already end the run, but
    // the exit point that counts is the second loop's, at 1.5.
    Frames(1);
    EXPECT_EQ(Current(), "Run");
    Frames(2);  // 1.625
    EXPECT_EQ(Current(), "Stop");
}

TEST_F(AnimatorTest, ACrossFadeBlendsThePosesAndEndsInTheNextState) {
    controller->AddTrigger("charge");
    const int idle = controller->AddState("Idle", ArmClip("idle", 100, 0));  // long clips: poses barely move
    const int charge = controller->AddState("Charge", ArmClip("charge", 100, 0));
    // ArmClip starts from zero, so both keys are replaced to hold 40 degrees throughout. With the
    // idle pose at 0, the blended angle is simply 40 times the progress of the fade.
    controller->states[static_cast<size_t>(charge)].clip.tracks[0].rotation = {{0, {40, 0, 0}}, {1, {40, 0, 0}}};
    controller->AddTransition(idle, charge).When(Mode::If, "charge").WithDuration(0.5f);
    Play();
    Frames(1);
    animator->SetTrigger("charge");
    Frames(1);  // the fade starts
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Charge"));
    EXPECT_NEAR(ArmAngle(), 0, 0.01f);
    // Two frames are 0.25 s of the 0.5 s fade, so the weight is 0.5 and the arm stands at 20
    // degrees. The frame that started the fade added no progress.
    Frames(2);  // halfway through the fade
    EXPECT_NEAR(ArmAngle(), 20, 0.01f);
    Frames(2);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Charge");
    EXPECT_NEAR(ArmAngle(), 40, 0.01f);
    // With no fade running there is no next state, and its info reports index -1.
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).stateIndex, -1);
}

TEST_F(AnimatorTest, BehavioursRunEnterUpdateAndExitInOrderAcrossACrossFade) {
    std::vector<std::string> log;
    controller->AddTrigger("go");
    const int a = controller->AddState("A", ArmClip("a", 1, 0));
    const int b = controller->AddState("B", ArmClip("b", 1, 0));
    // Written as a multiple of the frame step so that the fade ends exactly two frames after the
    // one that starts it.
    controller->AddTransition(a, b).When(Mode::If, "go").WithDuration(2 * kFrame);
    controller->AddBehaviour(a, Recorder("A", &log));
    controller->AddBehaviour(b, Recorder("B", &log));
    Play();
    animator->SetTrigger("go");
    Frames(4);
    // B is entered after A's update, so its own updates begin one frame later. While the fade runs
    // both states are updated, the one being left first, and A's exit waits for the fade to
    // complete.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:update", "B:enter",  // frame 1: the fade starts
                                             "A:update", "B:update",            // frame 2
                                             "A:update", "B:update", "A:exit",  // frame 3: the fade completes
                                             "B:update"}));
}

TEST_F(AnimatorTest, AnInstantTransitionEntersTheNextStateThenExitsThePreviousOne) {
    std::vector<std::string> log;
    controller->AddTrigger("go");
    const int a = controller->AddState("A", ArmClip("a", 1, 0));
    const int b = controller->AddState("B", ArmClip("b", 1, 0));
    controller->AddTransition(a, b).When(Mode::If, "go").WithDuration(0);
    controller->AddBehaviour(a, Recorder("A", &log));
    controller->AddBehaviour(b, Recorder("B", &log));
    Play();
    Frames(1);
    animator->SetTrigger("go");
    Frames(2);
    // A is still updated in the frame that switches, because behaviours run before transitions are
    // tested. B's first update comes in the following frame.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:update", "A:update", "B:enter", "A:exit", "B:update"}));
}

// Fires a trigger on every update once its state has played through, as a "go back after one play" helper does.
struct FireAfterOnePlay : StateMachineBehaviour {
    std::string trigger;
    int fired = 0;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int) override {
        // Strictly greater, so a state that has reached exactly 1.0 does not fire yet.
        if (info.normalizedTime > 1) {
            animator.SetTrigger(trigger);
            ++fired;
        }
    }
    // Leaving the state clears the count, so a later visit starts from zero again.
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { fired = 0; }
};

TEST_F(AnimatorTest, ABehaviourCanFireATriggerThatTakesItsOwnStateAwayInTheSameUpdate) {
    controller->AddTrigger("idle");
    controller->AddTrigger("cheer");
    const int idle = controller->AddState("Idle", ArmClip("idle", 1, 0));
    // At half a second the clip gains 0.25 per frame, so four frames after entry it stands at
    // exactly 1.0.
    const int cheer = controller->AddState("Cheer", ArmClip("cheer", 0.5f, 0));
    controller->AddTransition(idle, cheer).When(Mode::If, "cheer").WithDuration(0);
    controller->AddTransition(cheer, idle).When(Mode::If, "idle").WithDuration(0);
    FireAfterOnePlay back;
    back.trigger = "idle";
    controller->AddBehaviour(cheer, back);
    Play();
    animator->SetTrigger("cheer");
    Frames(1);
    ASSERT_EQ(Current(), "Cheer");
    Frames(4);  // 1.0: played through exactly, not past
    EXPECT_EQ(Current(), "Cheer");
    // The time becomes 1.25 and the behaviour sets "idle" during its update. Transitions are
    // tested after that in the same update, so the state changes without a further frame.
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
    // Asks the animator for its instance, because "back" was only the model it was copied from and
    // its own count never changes.
    EXPECT_EQ(animator->GetBehaviour<FireAfterOnePlay>("Cheer")->fired, 0) << "reset on exit";
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehaviourInstancesAndParameterValues) {
    std::vector<std::string> log;
    controller->AddBool("Walk");
    const int a = controller->AddState("A", ArmClip("a", 1, 0));
    controller->AddBehaviour(a, Recorder("A", &log));
    Play();
    // Both animators use the same controller object, so whatever differs between them afterwards
    // must be held by the animators themselves.
    Animator* other = engine.activeScene().CreateGameObject("Other")->AddComponent<Animator>();
    other->SetController(controller);
    animator->SetBool("Walk", true);
    Frames(2);
    // One enter and two updates make 3; an instance shared by both animators would have counted 6.
    EXPECT_EQ(animator->GetBehaviour<Recorder>("A")->calls, 3);
    EXPECT_EQ(other->GetBehaviour<Recorder>("A")->calls, 3);
    EXPECT_NE(animator->GetBehaviour<Recorder>("A"), other->GetBehaviour<Recorder>("A"));
    EXPECT_FALSE(other->GetBool("Walk"));
    // Asking for a state that does not exist yields null, so a caller unsure of the name has to
    // check before using the result.
    EXPECT_EQ(animator->GetBehaviour<Recorder>("Missing"), nullptr);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndRunsTheBehaviours) {
    std::vector<std::string> log;
    const int a = controller->AddState("A", ArmClip("a", 1, 0));
    const int b = controller->AddState("B", ArmClip("b", 1, 80));
    controller->AddBehaviour(a, Recorder("A", &log));
    controller->AddBehaviour(b, Recorder("B", &log));
    Play();
    Frames(1);
    // The last argument is the normalised time to start at. The switch is complete when the call
    // returns, so the checks that follow need no frame.
    animator->Play("B", 0, 0.5f);
    EXPECT_EQ(Current(), "B");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    Frames(1);
    // One frame moves the time from 0.5 to 0.625, and 0.625 * 80 = 50.
    EXPECT_NEAR(ArmAngle(), 50, 0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:update", "B:enter", "A:exit", "B:update"}));
}

TEST_F(AnimatorTest, BonesAreFoundByNameAnywhereBelowAndUntouchedBonesKeepTheirRestPose) {
    Transform* other = engine.activeScene().CreateGameObject("Other", root->transform())->transform();
    // This turn and the arm's position are set before the controller is installed, so they form
    // the rest pose the clip starts from.
    other->SetLocalEulerAngles({0, 30, 0});
    arm->SetLocalPosition({0.5f, 1, 0});
    AnimationClip clip = ArmClip("s", 1, 80);
    // Position keys are offsets from the rest position. Halfway through the clip the offset is
    // 0.2, so y becomes 1 + 0.2 = 1.2 while x stays at 0.5.
    clip.Move("Arm", {{0, {0, 0, 0}}, {1, {0, 0.4f, 0}}});
    clip.Rotate("Other", {});  // a track without keys leaves the bone at rest
    controller->AddState("S", clip);
    Play();
    Frames(4);
    EXPECT_NEAR(ArmAngle(), 40, 0.01f);
    EXPECT_NEAR(arm->localPosition().y, 1.2f, 1e-5f);
    EXPECT_NEAR(arm->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(other->localEulerAngles().y, 30, 0.01f);
}

TEST_F(AnimatorTest, AMissingBoneIsReportedOnceAndTheRestStillPlays) {
    AnimationClip clip = ArmClip("s", 1, 80);
    clip.Rotate("Tail", {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
    controller->AddState("S", clip);
    // Must exist before Play(), so that the warning is caught whether it comes from installing the
    // controller or from the first frame.
    LogCapture capture;
    Play();
    Frames(3);
    // Rebinding must neither repeat the warning nor restart the state: the four frames together
    // still give 0.5 * 80 = 40 degrees.
    animator->Rebind();
    Frames(1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains("no bone named 'Tail'"));
    EXPECT_NEAR(ArmAngle(), 40, 0.01f);
}

TEST_F(AnimatorTest, BadParameterNamesAndTypesWarnOnceAndChangeNothing) {
    controller->AddTrigger("jump");
    controller->AddState("S", ArmClip("s", 1, 0));
    Play();
    LogCapture capture;
    // Makes two different mistakes, an unknown name and a wrong type, three times each. Two
    // warnings instead of six show that a repeated mistake is reported once.
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("Walk", true);
        animator->SetFloat("jump", 1);
    }
    // These reads come before the count, so it covers them too: they return false and 0 and add no
    // warning.
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_EQ(animator->GetInt("jump"), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(capture.Contains("no parameter named 'Walk'"));
    EXPECT_TRUE(capture.Contains("parameter 'jump' is a Trigger, not a Float"));
    // Placed after the count because it logs a message of its own.
    animator->Play("Nowhere");
    EXPECT_EQ(Current(), "S");
    EXPECT_TRUE(capture.Contains("no state named 'Nowhere'"));
}

TEST_F(AnimatorTest, WithoutAControllerEverythingReadsEmpty) {
    Frames(2);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).stateIndex, -1);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName(""));
    EXPECT_FALSE(animator->IsInTransition(0));
    // Takes in whatever SetTrigger logs without a controller; the check is only that the call
    // creates no parameter.
    LogCapture quiet;
    animator->SetTrigger("jump");
    EXPECT_FALSE(animator->HasParameter("jump"));
}

TEST_F(AnimatorTest, ControllerProblemsAreEachNamedWithTheirPlaceAndReason) {
    struct Case {
        const char* want;
        std::function<void(AnimatorController&)> spoil;
    };
    // Each entry breaks one rule and respects the others, since exactly one problem is expected.
    // The duration case has an exit time so that it is not also reported for having neither, and
    // the key moved to 1.5 still follows the one at 0.
    const std::vector<Case> cases = {
        {"unknown parameter 'jmup'", [](AnimatorController& c) { c.AddTransition(0, 1).When(Mode::If, "jmup"); }},
        {"condition Greater cannot test the Bool parameter 'Walk'",
         [](AnimatorController& c) { c.AddTransition(0, 1).When(Mode::Greater, "Walk", 1); }},
        {"destination state 7 does not exist", [](AnimatorController& c) { c.AddAnyStateTransition(7).When(Mode::If, "jump"); }},
        {"neither conditions nor an exit time", [](AnimatorController& c) { c.AddTransition(1, 0); }},
        {"duration -1 must be zero or more", [](AnimatorController& c) { c.AddTransition(1, 0).WithExitTime(1).WithDuration(-1); }},
        {"parameter 'jump' is declared twice", [](AnimatorController& c) { c.AddTrigger("jump"); }},
        {"default state 5 does not exist", [](AnimatorController& c) { c.defaultState = 5; }},
        {"state 'B': clip 'b', bone 'Arm', rotation key 1: time 1.5 is outside 0..1",
         [](AnimatorController& c) { c.states[1].clip.tracks[0].rotation[1].time = 1.5f; }},
        {"state 'B': clip 'b': length 0 must be a positive number",
         [](AnimatorController& c) { c.states[1].clip.length = 0; }},
    };
    for (const Case& c : cases) {
        AnimatorController made;
        made.name = "Racer";
        made.AddTrigger("jump");
        made.AddBool("Walk");
        // States are numbered in the order they are added, A as 0 and B as 1, and the entries
        // above rely on those indices.
        made.AddState("A", ArmClip("a", 1, 0));
        made.AddState("B", ArmClip("b", 1, 0));
        EXPECT_TRUE(made.Validate().empty());
        c.spoil(made);
        const std::vector<std::string> problems = made.Validate();
        ASSERT_EQ(problems.size(), 1u) << c.want;
        EXPECT_NE(problems[0].find("controller 'Racer'"), std::string::npos) << problems[0];
        // Searched for anywhere in the text, because the message also names the controller.
        EXPECT_NE(problems[0].find(c.want), std::string::npos) << problems[0];
    }
}

TEST_F(AnimatorTest, ABadControllerIsReportedWhenSetAndItsBrokenTransitionNeverFires) {
    controller->AddTrigger("jump");
    const int a = controller->AddState("A", ArmClip("a", 1, 0));
    const int b = controller->AddState("B", ArmClip("b", 1, 0));
    controller->AddTransition(a, b).When(Mode::If, "jmup");
    controller->AddTransition(a, b);  // would fire every frame if taken
    LogCapture capture;
    Play();
    // One warning for each of the two broken transitions, both raised before a single frame has
    // run.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    Frames(3);
    EXPECT_EQ(Current(), "A");
}

TEST_F(AnimatorTest, ASteadyUpdateAllocatesNothing) {
    controller->AddTrigger("go");
    controller->AddTrigger("back");
    const int a = controller->AddState("A", ArmClip("a", 1, 30));
    const int b = controller->AddState("B", ArmClip("b", 0.5f, 60));
    controller->AddTransition(a, b).When(Mode::If, "go").WithDuration(0.25f);
    controller->AddTransition(b, a).When(Mode::If, "back").WithDuration(0.25f);
    std::vector<std::string> log;
    log.reserve(1000);
    controller->AddBehaviour(a, FireAfterOnePlay{});
    Play();
    Frames(2);  // binding happens here
    // The counter covers the whole program, so only the difference across the loop means anything.
    const long long before = counting::Allocations();
    // Alternating the two triggers asks for fades in both directions, so the measurement takes in
    // transitions and blending as well as plain playback.
    for (int i = 0; i < 8; ++i) {
        animator->SetTrigger(i % 2 ? "back" : "go");
        // Called directly instead of through the engine, so that only the animator's own work is
        // counted.
        animator->Update();
        animator->Update();
        animator->Update();
    }
    EXPECT_EQ(counting::Allocations() - before, 0);
}

}  // namespace
}  // namespace engine
