#pragma once
// The race recording's file, JSON lines, as `tileleap play --record` writes it and `tileleap replay` reads it:
//
//   {"recording":1,"version":"0.1.0","seed":7,"level":{"number":3,"file":"level-03.json"},"startLevel":3,
//    "frameTime":0.01666666753590107,"fixedStep":0.019999999552965164,"frameTimes":"measured","autoplay":false,
//    "fade":"shader","settings":{"LevelIndex":2,...}}                           the header, always the first line
//   {"f":0,"e":"screen","w":720,"h":1280}                                    events, by frame (counted from 0)
//   {"f":41,"e":"down","x":360,"y":380}
//   {"second":1,"f":59,"hips":"8a3c0e0d51f2b7c4"}                           after each whole second of game time
//   {"result":{"frames":1234,"outcome":"win","winner":"player","standings":[...],"landings":{"player":7,...}}}
//
// Events are what the input back end handed the engine in that frame, as changes to the frame before: the primary
// pointer ("down", "up", "move"), touches ("touch": id, phase, x, y), keys ("key": name, down), the gamepad
// ("pad": connected; "button": name, down; "axis": name, value), the screen's pixel size ("screen"); and the
// frame's own facts: "dt" (its frame time, when it differs from the frame before; the first frame compares with
// the header's), "leave" (the window lost the player at the frame's start: the pause panel opens) and "nodraw"
// (the frame was not drawn: the window was out of sight). The header's floats are the floats' exact values, the
// events' are written with 9 significant digits: both read back to the same float bit for bit. The hips hash is
// FNV-1a over the positions' bits (RaceTrace).
#include <optional>
#include <string_view>

#include "engine/input/Input.h"

namespace recording_format {

inline constexpr int kVersion = 1;
// The header's key that says the file is a recording, and which format version it is in.
inline constexpr const char* kFormatKey = "recording";

const char* KeyName(engine::KeyCode key);
std::optional<engine::KeyCode> KeyFromName(std::string_view name);
const char* ButtonName(engine::GamepadButton button);
std::optional<engine::GamepadButton> ButtonFromName(std::string_view name);
const char* AxisName(engine::GamepadAxis axis);
std::optional<engine::GamepadAxis> AxisFromName(std::string_view name);
const char* PhaseName(engine::TouchPhase phase);
std::optional<engine::TouchPhase> PhaseFromName(std::string_view name);

}  // namespace recording_format
