#pragma once
// The animation state machines of the racers and the traps, built once and shared by every instance.
#include <memory>

#include "engine/anim/AnimatorController.h"

// States Idle, Charge, Jump, Run, Injured, Cheer, Sit and Land, each entered from any state by its trigger
// ("idle", "charge", "jump", "run", "injured", "cheer", "sitDown", "land"); Land goes back to Idle once played.
std::shared_ptr<const engine::AnimatorController> MakeRacerController();
// Open, then Closed on "close", then Opening on "open".
std::shared_ptr<const engine::AnimatorController> MakeTrapController();
