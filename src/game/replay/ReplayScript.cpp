/*
 * Feeds a recording's events to the scripted input one frame at a time. BeginFrame picks the slice
 * of events that belongs to the frame and reads the frame loop's own facts from it; Poll then
 * applies that slice to the scripted back end and lets it fill the engine's input. BeginFrame
 * therefore has to run before the frame's Poll.
 */
#include "game/replay/ReplayScript.h"

using Kind = RecordedEvent::Kind;

ReplayScript::ReplayScript(const Recording& recording, engine::ScriptedInput& input)
    : recording_(recording), input_(input), frameTime_(recording.frameTime) {
    input_.SetPointerIsTouch(false);
}

void ReplayScript::BeginFrame(int frame) {
    const std::vector<RecordedEvent>& events = recording_.events;
    while (next_ < events.size() && events[next_].frame < frame) ++next_;  // none: they are read in order
    // With events in frames 0, 0 and 3, frame 0 gets [0, 2), frames 1 and 2 the empty [2, 2), and
    // frame 3 gets [2, 3).
    begin_ = next_;
    while (next_ < events.size() && events[next_].frame == frame) ++next_;
    // These two hold for one frame only, while frameTime_ carries over until another event changes
    // it.
    leaves_ = false;
    draws_ = true;
    for (size_t i = begin_; i < next_; ++i) {
        const RecordedEvent& e = events[i];
        if (e.kind == Kind::FrameTime) frameTime_ = e.value;
        leaves_ = leaves_ || e.kind == Kind::Leave;
        draws_ = draws_ && e.kind != Kind::NoDraw;
    }
}

void ReplayScript::Poll(engine::InputFrame& frame) {
    // Applied before the poll, so that the engine sees the events in the frame they were recorded
    // in.
    for (size_t i = begin_; i < next_; ++i) Apply(recording_.events[i]);
    input_.Poll(frame);
}

void ReplayScript::Apply(const RecordedEvent& e) {
    switch (e.kind) {
        case Kind::Screen: input_.SetScreenSize(e.at); break;
        case Kind::Down: input_.Press(e.at); break;
        case Kind::Up: input_.Release(); break;
        case Kind::Move: input_.MoveTo(e.at); break;
        case Kind::Touch:
            if (e.phase == engine::TouchPhase::Began) {
                input_.TouchDown(e.finger, e.at);
                break;
            }
            input_.TouchMove(e.finger, e.at);  // an ending touch may have moved first
            if (e.phase == engine::TouchPhase::Ended) input_.TouchUp(e.finger);
            if (e.phase == engine::TouchPhase::Canceled) input_.TouchCancel(e.finger);
            break;
        case Kind::Key: input_.SetKey(static_cast<engine::KeyCode>(e.code), e.on); break;
        case Kind::Button: input_.SetGamepadButton(static_cast<engine::GamepadButton>(e.code), e.on); break;
        case Kind::Axis: input_.SetGamepadAxis(static_cast<engine::GamepadAxis>(e.code), e.value); break;
        case Kind::Pad: input_.SetGamepadConnected(e.on); break;
        case Kind::FrameTime:
        case Kind::Leave:
        case Kind::NoDraw: break;  // the frame loop's, read in BeginFrame
    }
}
