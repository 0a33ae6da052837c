#pragma once
// The simulator's player. It plays the player's racer with the opponents' own aiming (AimingAI) rather than a
// scripted drag: the AI reads what the racer's probe would hit and releases on a good landing, which a drag fixed in
// advance cannot do, and the player's racer already carries the probe, channels and aim values the AI works with.
// What the AI cannot do, the autopilot does through the scripted input: the tap that starts play and the quick taps
// that free the racer from a trap.
//
//   a level arrives:  engine::GameObject* racer = AttachAutopilot(*level, game.assets().isGamePlayStarted);
//   every frame:      TapWhileTrapped(racer, app.input());
#include "common/channels/SharedVariable.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class ScriptedInput;
}  // namespace engine

// Where the autopilot's finger lands: the middle of the default scripted screen, away from the interface's buttons.
inline constexpr engine::Vector2 kAutopilotTapPoint{270, 480};

// Hands the player's racer in `level` to the autopilot: the racer's drag aiming stops listening to the pointer and
// an AimingAI in win mode on every charge (always aiming for a good landing) drives the same aim vector. Returns the
// racer's root, or null when the level holds no player's racer.
engine::GameObject* AttachAutopilot(engine::GameObject& level, Korvane::BoolVariable* isGamePlayStarted);

// While the racer's trap is waiting for taps, keeps a short tap queued at a steady pace that frees it.
void TapWhileTrapped(const engine::GameObject* racer, engine::ScriptedInput& input);
