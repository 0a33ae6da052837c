#pragma once
// A recording's events played frame by frame: the input back end of a replay, standing in front of the scripted
// back end, which it hands each frame's recorded input before the engine polls it; and, for the replay's frame
// loop, each frame's own facts (its time, the window losing the player at its start, a frame not drawn).
//
//   ReplayScript script(recording, app.input());
//   engine::Input::SetBackend(&script);
//   for each frame:  script.BeginFrame(f);  app.RunFrames(1, script.frameTime());
#include "engine/input/ScriptedInput.h"
#include "game/replay/RecordingFile.h"

class ReplayScript final : public engine::InputBackend {
public:
    // The recording must outlive the script. The scripted back end's pointer stops being a touch of its own: the
    // recording's touches come as they were.
    ReplayScript(const Recording& recording, engine::ScriptedInput& input);

    // Moves on to `frame`; frames come in order from 0.
    void BeginFrame(int frame);
    float frameTime() const { return frameTime_; }
    bool leaves() const { return leaves_; }
    bool draws() const { return draws_; }

    void Poll(engine::InputFrame& frame) override;

private:
    void Apply(const RecordedEvent& event);

    const Recording& recording_;
    engine::ScriptedInput& input_;
    size_t next_ = 0;   // the first event of a later frame
    size_t begin_ = 0;  // this frame's events: [begin_, next_)
    float frameTime_;
    bool leaves_ = false;
    bool draws_ = true;
};
