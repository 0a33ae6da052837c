/*
 * Builds the description of an animation state machine and checks it for mistakes. The add calls
 * append to plain vectors, and an element's position there is the index that transitions and the
 * default state refer to. Little is checked while building, so destinations and parameter names
 * may be given before the things they name exist. Validate then goes over the finished description
 * and returns its findings as text, using the name lookup and the mode/type table to test
 * conditions.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

}  // namespace

const char* ParameterTypeName(Type type) {
    switch (type) {
        case Type::Float: return "Float";
        case Type::Int: return "Int";
        case Type::Bool: return "Bool";
        case Type::Trigger: return "Trigger";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

namespace {

const char* ModeName(Mode mode) {
    switch (mode) {
        case Mode::If: return "If";
        case Mode::IfNot: return "IfNot";
        case Mode::Greater: return "Greater";
        case Mode::Less: return "Less";
        case Mode::Equals: return "Equals";
        case Mode::NotEqual: return "NotEqual";
    }
    return "?";
}

}  // namespace

// The rule for which tests make sense on which values. Equals and NotEqual are for ints only, and
// a trigger accepts just If, so IfNot on a trigger gives false.
bool ConditionModeFits(Mode mode, Type type) {
    switch (type) {
        case Type::Trigger: return mode == Mode::If;
        case Type::Bool: return mode == Mode::If || mode == Mode::IfNot;
        case Type::Int: return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals || mode == Mode::NotEqual;
        case Type::Float: return mode == Mode::Greater || mode == Mode::Less;
    }
    return false;
}

void AnimatorController::AddTrigger(std::string parameterName) {
    // The braces fill the struct by position: name, type, float, int, bool default. AddInt with 3
    // gives {name, Int, 0, 3, false}, so reordering the struct's fields would put defaults in the
    // wrong slot.
    parameters.push_back({std::move(parameterName), Type::Trigger, 0, 0, false});
}
void AnimatorController::AddBool(std::string parameterName, bool defaultValue) {
    parameters.push_back({std::move(parameterName), Type::Bool, 0, 0, defaultValue});
}
void AnimatorController::AddInt(std::string parameterName, int defaultValue) {
    parameters.push_back({std::move(parameterName), Type::Int, 0, defaultValue, false});
}
void AnimatorController::AddFloat(std::string parameterName, float defaultValue) {
    parameters.push_back({std::move(parameterName), Type::Float, defaultValue, 0, false});
}

// Takes the index from the size after the push, so the first state gets 0, which is also the
// initial defaultState. Indices stay valid as long as states are only appended.
int AnimatorController::AddState(std::string stateName, AnimationClip clip, float speed) {
    AnimatorState state;
    state.name = std::move(stateName);
    state.clip = std::move(clip);
    state.speed = speed;
    states.push_back(std::move(state));
    return static_cast<int>(states.size()) - 1;
}

// The two indices are treated differently: a bad source throws std::out_of_range here, while a bad
// destination is stored as it is and reported by Validate. A state can therefore point to one that
// is added later.
AnimatorStateTransition& AnimatorController::AddTransition(int fromState, int toState) {
    AnimatorStateTransition transition;
    transition.destinationState = toState;
    // A negative index becomes a huge size_t in the cast, so at() rejects it too.
    auto& list = states.at(static_cast<size_t>(fromState)).transitions;
    list.push_back(std::move(transition));
    return list.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(int toState) {
    AnimatorStateTransition transition;
    transition.destinationState = toState;
    anyStateTransitions.push_back(std::move(transition));
    return anyStateTransitions.back();
}

// Exact, case-sensitive search from the front; when two states share a name, the lower index wins.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// Collects the problems instead of stopping at the first, so one run can show several mistakes.
// Nothing is changed or thrown for a bad description; the caller decides what to do with the list.
std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> out;
    // Signed, so that a destination of -1 compares as below zero rather than as a large unsigned
    // number.
    const int stateCount = static_cast<int>(states.size());
    // With no states the default index can't be valid either, so the else keeps that second
    // message out.
    if (stateCount == 0) out.push_back(fmt::format("controller '{}': it has no states", name));
    else if (defaultState < 0 || defaultState >= stateCount)
        out.push_back(fmt::format("controller '{}': default state {} does not exist ({} states)", name, defaultState,
                                  stateCount));

    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty()) out.push_back(fmt::format("controller '{}': parameter {} has no name", name, i));
        // Compares with earlier entries only, so a pair is reported once; three parameters of one
        // name give 0 + 1 + 2 = 3 messages. Empty names are skipped, having been reported above.
        for (size_t j = 0; j < i; ++j)
            if (parameters[j].name == parameters[i].name && !parameters[i].name.empty())
                out.push_back(fmt::format("controller '{}': parameter '{}' is declared twice", name, parameters[i].name));
    }

    // Shared by the any-state list and the states' own lists; `where` tells the reader which
    // transition is meant.
    auto checkTransition = [&](const AnimatorStateTransition& t, const std::string& where) {
        if (t.destinationState < 0 || t.destinationState >= stateCount)
            out.push_back(fmt::format("controller '{}': {}: destination state {} does not exist", name, where,
                                      t.destinationState));
        // The negated comparison also catches NaN, for which >= is false; isfinite then rejects
        // infinity. Zero passes, as it means an immediate switch.
        if (!(t.duration >= 0) || !std::isfinite(t.duration))
            out.push_back(fmt::format("controller '{}': {}: duration {} must be zero or more seconds", name, where,
                                      t.duration));
        // Checked only when the exit time is in use.
        if (t.hasExitTime && (!(t.exitTime >= 0) || !std::isfinite(t.exitTime)))
            out.push_back(fmt::format("controller '{}': {}: exit time {} must be zero or more", name, where,
                                      t.exitTime));
        if (!t.hasExitTime && t.conditions.empty())
            out.push_back(fmt::format("controller '{}': {}: it has neither conditions nor an exit time, so it is "
                                      "never taken", name, where));
        for (const AnimatorCondition& c : t.conditions) {
            const int p = FindParameter(c.parameter);
            // Must come before the type test, which uses p as an index.
            if (p < 0) {
                out.push_back(fmt::format("controller '{}': {}: unknown parameter '{}'", name, where, c.parameter));
            } else if (!ConditionModeFits(c.mode, parameters[static_cast<size_t>(p)].type)) {
                out.push_back(fmt::format("controller '{}': {}: condition {} cannot test the {} parameter '{}'", name,
                                          where, ModeName(c.mode), ParameterTypeName(parameters[static_cast<size_t>(p)].type),
                                          c.parameter));
            }
        }
    };

    for (size_t i = 0; i < anyStateTransitions.size(); ++i)
        checkTransition(anyStateTransitions[i], fmt::format("any-state transition {}", i));
    for (const AnimatorState& state : states) {
        if (state.name.empty()) out.push_back(fmt::format("controller '{}': a state has no name", name));
        // Zero is accepted and holds the clip still; negative, NaN and infinite speeds are
        // reported.
        if (!(state.speed >= 0) || !std::isfinite(state.speed))
            out.push_back(fmt::format("controller '{}': state '{}': speed {} must be zero or more", name, state.name,
                                      state.speed));
        // Clip problems don't know where the clip is used, so the controller and state names are
        // put in front.
        for (std::string& problem : ValidateClip(state.clip))
            out.push_back(fmt::format("controller '{}': state '{}': {}", name, state.name, problem));
        for (size_t i = 0; i < state.transitions.size(); ++i)
            checkTransition(state.transitions[i], fmt::format("state '{}', transition {}", state.name, i));
    }
    return out;
}

}  // namespace engine
