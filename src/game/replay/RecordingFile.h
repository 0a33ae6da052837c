#pragma once
// Reading a race recording (RecordingFormat.h) for `tileleap replay`: the whole file checked before a frame runs.
// A file that cannot be replayed is refused with one message "FILE: line N: reason": another build's version or
// another format version (naming the field and both versions), a line that is not JSON, a missing or unknown field,
// a value out of its range, events out of frame order, a press without a release between, seconds out of order, no
// result line at the end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/settings/SettingsFile.h"
#include "game/LevelChangeFade.h"
#include "game/replay/RaceTrace.h"

struct RecordedEvent {
    enum class Kind { FrameTime, Screen, Down, Up, Move, Touch, Key, Pad, Button, Axis, Leave, NoDraw };
    Kind kind = Kind::Up;
    int frame = 0;
    int line = 0;               // in the file, from 1
    engine::Vector2 at{0, 0};   // down, move, touch; the screen's width and height
    float value = 0;            // the frame time, an axis
    int finger = 0;             // touch
    engine::TouchPhase phase = engine::TouchPhase::Began;
    int code = 0;               // the key, button or axis, as its enum's value
    bool on = false;            // a key or button down, the gamepad plugged in
};

struct RecordedSecond {
    SecondHash hash;
    int line = 0;
};

struct Recording {
    std::string path;
    std::string version;
    uint32_t seed = 0;
    int levelNumber = 0;  // 1 = the first of the list; 0 when no level had arrived
    std::string levelFile;
    int startLevel = 0;   // --level of the recorded run; 0: its saved level
    float frameTime = 1.0f / 60.0f;
    float fixedStep = 0.02f;
    bool measuredFrameTimes = false;
    bool autoplay = false;
    LevelChangeFade fade = LevelChangeFade::Tween;
    engine::SettingsValues settings;
    std::vector<RecordedEvent> events;  // in frame order, as written
    std::vector<RecordedSecond> seconds;
    RaceResult result;
    int resultLine = 0;
};

struct RecordingRead {
    std::optional<Recording> recording;
    std::string error;  // when there is none: "FILE: line N: reason"
};

// The largest recording read (a long race with measured frame times is a few MiB).
inline constexpr size_t kMaxRecordingBytes = 256u << 20;

RecordingRead ReadRecording(const std::string& path);
// The same from the file's text (`path` names it in the messages).
RecordingRead ParseRecording(const std::string& path, std::string_view text);
