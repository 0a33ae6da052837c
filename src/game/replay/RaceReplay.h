#pragma once
// A recorded race played again on an engine the caller drives with a HeadlessApp (headless on the null renderer,
// or into a window): the game scene built as the recorded run built it (its settings in memory, its seed, its
// start level, its level-change cover, the autopilot when it played), fed the recorded input frame by frame on the
// recorded frame times, and checked after every frame against the recording: the level that arrives, each second's
// hips hash, and at the end the result. The first difference stops it.
//
//   engine::Settings::Install(engine::Settings());        // in memory: the replay fills it from the recording
//   RaceReplay replay(recording, app);                    // after the renderer is hooked to the engine
//   while (replay.RunFrame()) {}
//   if (!replay.mismatch().empty()) ... else replay.Summary();
#include <memory>
#include <string>

#include "engine/app/HeadlessApp.h"
#include "game/replay/RaceTrace.h"
#include "game/replay/RecordingFile.h"
#include "game/replay/ReplayScript.h"

class GameScene;

class RaceReplay {
public:
    RaceReplay(const Recording& recording, engine::HeadlessApp& app);
    ~RaceReplay();
    RaceReplay(const RaceReplay&) = delete;
    RaceReplay& operator=(const RaceReplay&) = delete;

    // Runs the next recorded frame; false once every frame ran or a difference was found. At the end it compares
    // the result.
    bool RunFrame();
    int framesRun() const { return frame_; }
    float frameTime() const { return script_.frameTime(); }
    // The first difference, "FILE: line N: reason"; empty while the replay follows the recording.
    const std::string& mismatch() const { return mismatch_; }
    // What was checked, a few lines for the terminal.
    std::string Summary() const;
    GameScene& game() { return *game_; }

private:
    void EndFrame();
    void CheckLevel();
    void CheckSecond(const SecondHash& replayed);
    void CheckEnd();
    void Differ(int line, const std::string& reason);

    const Recording& recording_;
    engine::HeadlessApp& app_;
    ReplayScript script_;
    RaceTrace trace_;  // before the scene: the racers' channels call into it
    std::unique_ptr<GameScene> game_;
    int frame_ = 0;
    size_t secondsChecked_ = 0;
    bool levelChecked_ = false;
    std::string mismatch_;
    RaceResult replayed_;
};
