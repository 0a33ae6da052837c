/*
 * Plays the states of an AnimatorController and writes the resulting pose to the bones under its
 * object. SetController resolves parameter names and transitions to indices, and the first Update
 * after it binds clip tracks to bones. Each Update then advances the play times, runs the state
 * behaviours, finishes or starts a transition, follows pending Play requests and writes the pose.
 * While updating_ is set a behaviour may be running, so Play only records its request and
 * SetController refuses.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// The bone nearest to the root with that name (the root itself first), breadth-first in child order.
Transform* FindBone(Transform* root, std::string_view name) {
    std::deque<Transform*> queue{root};
    while (!queue.empty()) {
        Transform* t = queue.front();
        queue.pop_front();
        if (t->gameObject()->name == name) return t;
        for (Transform* child : t->children()) queue.push_back(child);
    }
    return nullptr;
}

// How many Play requests made from inside behaviours are followed in one go, so two behaviours that keep
// sending each other's state back cannot hang the frame.
constexpr int kMaxChainedPlays = 8;

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // A behaviour calling this is being run from a loop over behaviours_, which the code below
    // clears, destroying the list under that loop.
    if (updating_) {
        Log::Warning("Animator on '{}': the controller cannot be changed from inside a state behaviour; ignored",
                     gameObject()->name);
        return;
    }
    controller_ = std::move(controller);
    values_.clear();
    conditions_.clear();
    anyTransitions_.clear();
    stateTransitions_.clear();
    behaviours_.clear();
    // bones_ is not cleared with the rest: Bind reads from it the rest poses of bones it has
    // already met.
    trackBones_.clear();
    current_ = {};
    next_ = {};
    inTransition_ = false;
    transitionElapsed_ = transitionDuration_ = 0;
    entered_ = false;
    pendingPlayState_ = -1;
    bound_ = false;
    if (!controller_) return;

    for (const std::string& problem : controller_->Validate())
        Log::Warning("Animator on '{}': {}", gameObject()->name, problem);

    values_.resize(controller_->parameters.size());
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorControllerParameter& p = controller_->parameters[i];
        // The bool slot doubles as the trigger flag; a trigger starts unset whatever its
        // defaultBool says.
        values_[i] = {p.defaultFloat, p.defaultInt, p.type == Type::Bool && p.defaultBool};
    }
    behaviours_.resize(controller_->states.size());
    // The controller is const and may be shared, so each Animator makes its own behaviour objects,
    // listed by state index.
    for (size_t s = 0; s < controller_->states.size(); ++s)
        for (const BehaviourFactory& make : controller_->states[s].behaviours)
            if (make) behaviours_[s].push_back(make());
    ResolveTransitions();

    const int count = static_cast<int>(controller_->states.size());
    if (count > 0) current_.state = (controller_->defaultState >= 0 && controller_->defaultState < count)
                                        ? controller_->defaultState
                                        : 0;
}

// Flattens the conditions of all transitions into conditions_, where each transition keeps its
// first index and count. With three conditions already stored, a transition with two gets first
// index 3 and owns entries 3 and 4. The description pointers lead into the controller, so they are
// good only while controller_ holds it.
void Animator::ResolveTransitions() {
    const AnimatorController& c = *controller_;
    const int stateCount = static_cast<int>(c.states.size());
    auto resolve = [&](const AnimatorStateTransition& t) {
        ResolvedTransition r{&t, conditions_.size(), t.conditions.size(), false};
        for (const AnimatorCondition& condition : t.conditions) {
            int p = c.FindParameter(condition.parameter);
            // An unknown parameter, or a mode that does not fit its type, is stored as -1.
            // ConditionsHold fails on that, so the transition stays shut instead of firing with
            // one condition fewer.
            if (p >= 0 && !ConditionModeFits(condition.mode, c.parameters[static_cast<size_t>(p)].type)) p = -1;
            conditions_.push_back({condition.mode, p, condition.threshold});
        }
        // An empty condition list counts as holding, so a transition with neither conditions nor
        // an exit time would fire at the first check; it is marked unusable instead.
        r.usable = t.destinationState >= 0 && t.destinationState < stateCount &&
                   (t.hasExitTime || !t.conditions.empty());
        return r;
    };
    for (const AnimatorStateTransition& t : c.anyStateTransitions) anyTransitions_.push_back(resolve(t));
    stateTransitions_.resize(c.states.size());
    for (size_t s = 0; s < c.states.size(); ++s)
        for (const AnimatorStateTransition& t : c.states[s].transitions) stateTransitions_[s].push_back(resolve(t));
}

// Fills trackBones_ so that entry j of state s is the index in bones_ of the bone that track j of
// that state's clip moves, or -1 if there is none. The -1 entries keep the list in step with the
// clip's tracks.
void Animator::Bind() {
    bound_ = true;
    std::vector<Bone> previous = std::move(bones_);
    bones_.clear();
    trackBones_.assign(controller_->states.size(), {});
    for (size_t s = 0; s < controller_->states.size(); ++s) {
        const AnimatorState& state = controller_->states[s];
        for (const BoneTrack& track : state.clip.tracks) {
            Transform* found = FindBone(transform(), track.bone);
            if (!found) {
                WarnOnce(fmt::format("bone:{}", track.bone),
                         fmt::format("Animator on '{}': no bone named '{}' under it (clip '{}' of state '{}'); that "
                                     "track is skipped",
                                     gameObject()->name, track.bone, state.clip.name, state.name));
                trackBones_[s].push_back(-1);
                continue;
            }
            // Tracks of different states that move the same bone share one entry, so each pose
            // array has one slot per bone.
            int index = -1;
            for (size_t b = 0; b < bones_.size(); ++b)
                if (bones_[b].transform.Get() == found) index = static_cast<int>(b);
            if (index < 0) {
                Bone bone{found, found->localPosition(), found->localRotation()};
                // A bone bound before keeps its first rest pose, not the pose the animation left it in.
                for (const Bone& old : previous)
                    if (old.transform.Get() == found) bone = old;
                bones_.push_back(bone);
                index = static_cast<int>(bones_.size()) - 1;
            }
            trackBones_[s].push_back(index);
        }
    }
    // EvaluateInto indexes these arrays without resizing them, so their size must match bones_.
    pose_.assign(bones_.size(), {});
    blendPose_.assign(bones_.size(), {});
}

// SetController leaves warned_ alone, so a key reported once stays quiet under a later controller
// too. Parameter warnings use the bare name as key; the prefixes on bone and state keys keep those
// apart from it.
void Animator::WarnOnce(std::string_view key, std::string message) const {
    for (const std::string& seen : warned_)
        if (seen == key) return;
    warned_.emplace_back(key);
    Log::Write(LogLevel::Warning, message);
}

// The named getters and setters go through here. The result indexes both the controller's
// parameters and values_; on -1, setters do nothing and getters return false or zero. HasParameter
// does its own lookup and so does not warn.
int Animator::FindParameterOfType(std::string_view name, Type type, const char* use, bool reading) const {
    const int p = controller_ ? controller_->FindParameter(name) : -1;
    const char* owner = gameObject() ? gameObject()->name.c_str() : "?";
    if (p < 0) {
        WarnOnce(name, fmt::format("Animator on '{}': no parameter named '{}' ({} ignored)", owner, name, use));
        return -1;
    }
    const Type actual = controller_->parameters[static_cast<size_t>(p)].type;
    // A bool read also reports whether a trigger is set.
    const bool fits = actual == type || (reading && type == Type::Bool && actual == Type::Trigger);
    if (!fits) {
        WarnOnce(name, fmt::format("Animator on '{}': parameter '{}' is a {}, not a {} ({} ignored)", owner, name,
                                   ParameterTypeName(actual), ParameterTypeName(type), use));
        return -1;
    }
    return p;
}

// The trigger stays set across frames until a transition with a condition on it starts,
// ResetTrigger clears it or a controller is set.
void Animator::SetTrigger(std::string_view name) {
    const int p = FindParameterOfType(name, Type::Trigger, "SetTrigger");
    if (p >= 0) values_[static_cast<size_t>(p)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    const int p = FindParameterOfType(name, Type::Trigger, "ResetTrigger");
    if (p >= 0) values_[static_cast<size_t>(p)].b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const int p = FindParameterOfType(name, Type::Trigger, "IsTriggerSet", true);
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}
void Animator::SetBool(std::string_view name, bool value) {
    const int p = FindParameterOfType(name, Type::Bool, "SetBool");
    if (p >= 0) values_[static_cast<size_t>(p)].b = value;
}
void Animator::SetInt(std::string_view name, int value) {
    const int p = FindParameterOfType(name, Type::Int, "SetInt");
    if (p >= 0) values_[static_cast<size_t>(p)].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    const int p = FindParameterOfType(name, Type::Float, "SetFloat");
    if (p >= 0) values_[static_cast<size_t>(p)].f = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int p = FindParameterOfType(name, Type::Bool, "GetBool", true);
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}
int Animator::GetInt(std::string_view name) const {
    const int p = FindParameterOfType(name, Type::Int, "GetInt", true);
    return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int p = FindParameterOfType(name, Type::Float, "GetFloat", true);
    return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
    if (!controller_ || p.state < 0) return {};
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    return {s.name, p.state, p.normalizedTime, s.clip.length, s.speed, s.clip.loop};
}

// Only layer 0 carries states. During a blend the current state is still the one being left; the
// destination is reported as the next state until the blend ends.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layer == 0 ? InfoOf(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return (layer == 0 && inTransition_) ? InfoOf(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && inTransition_; }

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) return;
    const int state = controller_->FindState(stateName);
    if (layer != 0 || state < 0) {
        WarnOnce(fmt::format("state:{}:{}", layer, stateName),
                 fmt::format("Animator on '{}': no state named '{}' on layer {} (Play ignored)", gameObject()->name,
                             stateName, layer));
        return;
    }
    const float start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    // One request is held at a time, so a later Play replaces one that has not been followed yet.
    pendingPlayState_ = state;
    pendingPlayTime_ = start;
    if (updating_) return;  // followed at the end of the update in progress
    // Set before switching, so that a Play made by an enter or exit behaviour is recorded for the
    // loop in RunPendingPlays instead of recursing. RunPendingPlays clears the flag again.
    updating_ = true;
    RunPendingPlays();
}

// Plays asked for by a state's enter (or by Play itself) switch in turn, at most kMaxChainedPlays deep, so
// behaviours that keep asking cannot loop for ever; then the update is over.
void Animator::RunPendingPlays() {
    for (int i = 0; i < kMaxChainedPlays && pendingPlayState_ >= 0; ++i) {
        const int s = pendingPlayState_;
        // Cleared before the switch, so a state found here afterwards is a new request from the
        // behaviours just called.
        pendingPlayState_ = -1;
        SwitchTo(s, pendingPlayTime_);
    }
    // A request still waiting after the last allowed switch is dropped, not carried into the next
    // frame.
    pendingPlayState_ = -1;
    updating_ = false;
}

void Animator::CallEnter(const Playing& p) {
    const AnimatorStateInfo info = InfoOf(p);
    for (auto& b : behaviours_[static_cast<size_t>(p.state)]) b->OnStateEnter(*this, info, 0);
}

void Animator::CallUpdate(const Playing& p) {
    const AnimatorStateInfo info = InfoOf(p);
    for (auto& b : behaviours_[static_cast<size_t>(p.state)]) b->OnStateUpdate(*this, info, 0);
}

void Animator::CallExit(const Playing& p) {
    const AnimatorStateInfo info = InfoOf(p);
    for (auto& b : behaviours_[static_cast<size_t>(p.state)]) b->OnStateExit(*this, info, 0);
}

// Cuts to a state without blending and abandons any transition under way. The fields change before
// the behaviours run, so a behaviour that queries the Animator already sees the new state; the
// copies keep what the exit calls need. Enter comes before the exits, and a state that was never
// entered gets no exit. Switching to the state already playing restarts it with both calls.
void Animator::SwitchTo(int state, float normalizedTime) {
    const Playing old = current_;
    const Playing oldNext = next_;
    const bool wasBlending = inTransition_;
    const bool wasEntered = entered_;
    current_ = {state, normalizedTime, normalizedTime};
    next_ = {};
    inTransition_ = false;
    entered_ = true;
    CallEnter(current_);
    if (wasEntered) CallExit(old);
    if (wasBlending) CallExit(oldNext);
}

// Normalised time counts plays and is not wrapped here: 2.5 is halfway through the third play. A 2
// second clip at speed 1 gains 0.25 from a step of 0.5. A length that is not positive counts as
// one second, which avoids a division by zero, and a negative or non-finite speed holds the state
// still. previousTime lets ExitTimeReached notice a completed loop.
void Animator::Advance(Playing& p, float dt) const {
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    const float length = s.clip.length > 0 ? s.clip.length : 1.0f;
    const float stateSpeed = std::isfinite(s.speed) ? std::max(0.0f, s.speed) : 0.0f;
    p.previousTime = p.normalizedTime;
    p.normalizedTime += dt * stateSpeed / length;
}

// All conditions must hold; the first that fails ends the check.
bool Animator::ConditionsHold(const ResolvedTransition& t) const {
    for (size_t i = 0; i < t.conditionCount; ++i) {
        const ResolvedCondition& c = conditions_[t.firstCondition + i];
        if (c.parameter < 0) return false;
        const ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
        const bool isInt = controller_->parameters[static_cast<size_t>(c.parameter)].type == Type::Int;
        bool holds = false;
        switch (c.mode) {
            case Mode::If: holds = v.b; break;
            case Mode::IfNot: holds = !v.b; break;
            case Mode::Greater: holds = isInt ? static_cast<float>(v.i) > c.threshold : v.f > c.threshold; break;
            case Mode::Less: holds = isInt ? static_cast<float>(v.i) < c.threshold : v.f < c.threshold; break;
            // The threshold is rounded to the nearest integer first, so 2.6 tests for 3.
            case Mode::Equals: holds = v.i == static_cast<int>(std::lround(c.threshold)); break;
            case Mode::NotEqual: holds = v.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const Playing& p) const {
    const bool loop = controller_->states[static_cast<size_t>(p.state)].clip.loop;
    // Without looping, or from 1 upwards, the exit time is compared with the total play time: 2.5
    // on a looping clip waits for two and a half plays.
    if (!loop || t.exitTime >= 1) return p.normalizedTime >= t.exitTime;
    const float loops = std::floor(p.normalizedTime);
    // Below 1, the exit time comes round in every loop. The second test catches a step that jumps
    // over it: with exit time 0.9, going from 0.85 to 1.05 leaves a fraction of only 0.05, but the
    // loop count rose from 0 to 1.
    return p.normalizedTime - loops >= t.exitTime || loops > std::floor(p.previousTime);
}

// List order is priority: any-state transitions come before the current state's own, and the first
// that fires wins.
const Animator::ResolvedTransition* Animator::FindTransition() const {
    auto fires = [&](const ResolvedTransition& t) {
        if (!t.usable) return false;
        if (t.description->hasExitTime && !ExitTimeReached(*t.description, current_)) return false;
        return ConditionsHold(t);
    };
    for (const ResolvedTransition& t : anyTransitions_) {
        // Any-state transitions are also tested while their destination is playing. Without this
        // skip, a condition that stays true would keep restarting that state.
        if (t.description->destinationState == current_.state && !t.description->canTransitionToSelf) continue;
        if (fires(t)) return &t;
    }
    for (const ResolvedTransition& t : stateTransitions_[static_cast<size_t>(current_.state)])
        if (fires(t)) return &t;
    return nullptr;
}

void Animator::StartTransition(const ResolvedTransition& t) {
    // Uses up the triggers this transition tests, so one SetTrigger does not start a second
    // transition later. This comes before the behaviours run, so a trigger they set is kept.
    for (size_t i = 0; i < t.conditionCount; ++i) {
        const int p = conditions_[t.firstCondition + i].parameter;
        if (p >= 0 && controller_->parameters[static_cast<size_t>(p)].type == Type::Trigger)
            values_[static_cast<size_t>(p)].b = false;
    }
    const int destination = t.description->destinationState;
    const float duration = t.description->duration;
    // A zero, negative or NaN duration cuts straight over, so ApplyPose never divides by a zero
    // duration.
    if (!(duration > 0)) {
        SwitchTo(destination, 0);
        return;
    }
    next_ = {destination, 0, 0};
    inTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = duration;
    // The destination is entered as the blend starts; the state being left gets its exit when
    // Update completes the blend.
    CallEnter(next_);
}

void Animator::Update() {
    if (!controller_ || current_.state < 0) return;
    if (!bound_) Bind();
    updating_ = true;
    // Playback cannot run backwards: a negative or non-finite speed gives a step of zero, though
    // behaviours and transition checks still run.
    const float dt = Time::deltaTime() * (std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f);

    // Entering comes before the first advance, so the enter behaviours see the state's starting
    // time.
    if (!entered_) {
        entered_ = true;
        CallEnter(current_);
    }
    Advance(current_, dt);
    // Both states keep playing during a blend. The blend clock uses the scaled step too, so at
    // speed 0.5 a duration of 0.2 takes 0.4 seconds.
    if (inTransition_) {
        Advance(next_, dt);
        transitionElapsed_ += dt;
    }
    CallUpdate(current_);
    if (inTransition_) CallUpdate(next_);

    // No enter call is made here because the destination had one when the blend began. The state
    // keeps the play time it gathered during the blend, and the check below may start its next
    // transition in the same frame.
    if (inTransition_ && transitionElapsed_ >= transitionDuration_) {
        const Playing old = current_;
        current_ = next_;
        next_ = {};
        inTransition_ = false;
        CallExit(old);
    }
    // Other transitions are not considered during a blend; only Play or a new controller cuts one
    // short.
    if (!inTransition_)
        if (const ResolvedTransition* t = FindTransition()) StartTransition(*t);

    // Runs before the pose is written, so a Play asked for by a behaviour shows in this frame.
    RunPendingPlays();
    ApplyPose();
}

void Animator::EvaluateInto(const Playing& p, std::vector<BonePose>& pose) const {
    // Starting from rest returns bones that this state's clip does not move to their rest pose,
    // and keeps offsets from adding up from frame to frame.
    for (size_t b = 0; b < bones_.size(); ++b) pose[b] = {bones_[b].restPosition, bones_[b].restRotation};
    const AnimationClip& clip = controller_->states[static_cast<size_t>(p.state)].clip;
    const std::vector<int>& trackBones = trackBones_[static_cast<size_t>(p.state)];
    const float phase = clip.Phase(p.normalizedTime);
    for (size_t j = 0; j < clip.tracks.size() && j < trackBones.size(); ++j) {
        const int b = trackBones[j];
        if (b < 0) continue;
        const BoneTrack& track = clip.tracks[j];
        const Bone& bone = bones_[static_cast<size_t>(b)];
        BonePose& out = pose[static_cast<size_t>(b)];
        // The curve's rotation is applied within the bone's rest orientation, while the position
        // offset below is added along the parent's axes.
        if (!track.rotation.empty())
            out.rotation = bone.restRotation * EulerToQuaternion(SampleCurve(track.rotation, phase, clip.interpolation));
        if (!track.position.empty())
            out.position = bone.restPosition + SampleCurve(track.position, phase, clip.interpolation);
    }
}

void Animator::ApplyPose() {
    if (bones_.empty()) return;
    EvaluateInto(current_, pose_);
    if (inTransition_) {
        EvaluateInto(next_, blendPose_);
        // The weight of the next state: 0.05 elapsed of 0.2 gives 0.25, so the current state still
        // counts for three quarters.
        const float w = std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
        for (size_t b = 0; b < pose_.size(); ++b) {
            pose_[b].position = glm::mix(pose_[b].position, blendPose_[b].position, w);
            pose_[b].rotation = glm::slerp(pose_[b].rotation, blendPose_[b].rotation, w);
        }
    }
    for (size_t b = 0; b < bones_.size(); ++b) {
        Transform* t = bones_[b].transform.Get();
        // A bone whose transform is gone is skipped but keeps its entry, so the indices in
        // trackBones_ stay right.
        if (!t) continue;
        t->SetLocalPosition(pose_[b].position);
        t->SetLocalRotation(pose_[b].rotation);
    }
}

}  // namespace engine
