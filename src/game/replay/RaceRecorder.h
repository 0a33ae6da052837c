#pragma once
// `tileleap play --record FILE`: writes the race being played as a recording (RecordingFormat.h) that
// `tileleap replay` plays again bit for bit. It stands between the input back end that feeds the engine (SDL's in
// the window, the scripted one headless) and the engine, so that it writes exactly what the engine was handed each
// frame, with the frame's time; after every frame it writes each whole second's hips hash, and in the frame the
// race is decided its result, and then the file is complete (the game plays on unrecorded).
//
//   auto recorder = RaceRecorder::Open(path, run, error);   // before the scene: its race trace must outlive it
//   GameScene game(engine, options);
//   recorder->Attach(engine, sdlInput, game);                // after the renderer is hooked to the engine
//   app.onActiveChanged = ...: if (!active) recorder->NoteLeave();
//   app.Run(engine);
//   recorder->Detach();                                      // while the engine and the scene are still there
//
// Nothing here allocates in a frame (lines are formatted on the stack into a buffer reserved up front and written
// out in large pieces), except in the frame the level arrives (the header) and the one that decides the race.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/settings/SettingsFile.h"
#include "game/replay/RaceTrace.h"

class GameScene;
namespace engine {
class Engine;
}  // namespace engine

class RaceRecorder final : public engine::InputBackend {
public:
    // What the run was started with, for the header.
    struct Run {
        uint32_t seed = 0;
        int startLevel = 0;               // --level; 0: the saved level
        bool autoplay = false;            // the autopilot plays the player's racer (headless)
        bool measuredFrameTimes = false;  // the window's real frame times (written as they change)
        float frameTime = 1.0f / 60.0f;   // every frame's, or the first one's when measured
        engine::SettingsValues settings;  // as the run read them, before the scene was built
    };

    // Creates (or empties) `path`; null with the reason in `outError` when it cannot be written.
    static std::unique_ptr<RaceRecorder> Open(const std::string& path, Run run, std::string& outError);
    // Closes the file if Detach did not (a recording without its result line then).
    ~RaceRecorder() override;
    RaceRecorder(const RaceRecorder&) = delete;
    RaceRecorder& operator=(const RaceRecorder&) = delete;

    // Seeds the random source with the recorded seed. Called right before the scene is built, so that whatever ran
    // before it (the window, the sounds) has taken nothing from the source that a replay would not.
    void SeedRandomSource() const;
    // Makes the recorder the engine's input back end, reading `source`, and hooks the end of every frame and the
    // render moment (a frame the window does not draw is noted). `game` must stay until Detach.
    void Attach(engine::Engine& engine, engine::InputBackend& source, GameScene& game);
    // The window lost the player at the start of the frame about to run (its pause panel opens).
    void NoteLeave();
    // Writes where the race stands when it was not decided, closes the file and gives the input back to `source`.
    void Detach();

    bool complete() const { return file_ == nullptr; }
    // The last frame's count and the result written, once complete.
    const RaceResult& written() const { return written_; }
    const std::string& path() const { return path_; }

    void Poll(engine::InputFrame& frame) override;

private:
    RaceRecorder(std::FILE* file, std::string path, Run run);
    void Record(const engine::InputFrame& frame);
    void RecordPointer(const engine::InputFrame& frame);
    void RecordGamepad(const engine::InputFrame& frame);
    void EndFrame();
    void WriteHeader();
    void WriteResult(const RaceResult& result);
    // Formats one line (printf style) into the buffer.
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Flush();
    void Close(const RaceResult& result);

    std::FILE* file_ = nullptr;
    std::string path_;
    Run run_;
    std::string buffer_;  // lines not written yet; the header goes out first, when the level has arrived
    bool headerWritten_ = false;
    engine::Engine* engine_ = nullptr;
    engine::InputBackend* source_ = nullptr;
    GameScene* game_ = nullptr;
    RaceTrace trace_;
    engine::InputFrame previous_{};
    int frame_ = 0;  // frames polled so far: the index of the frame running once it has polled
    float lastFrameTime_ = 0;
    bool drawn_ = false;
    bool attached_ = false;
    RaceResult written_;
};
