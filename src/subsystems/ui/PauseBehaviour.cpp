/*
 * Maps the pause flag to a global time scale of 0 or 1.
 */
#include "subsystems/ui/PauseBehaviour.h"

#include "engine/time/Time.h"

void PauseBehaviour::SetPauseState(bool isPaused) { engine::Time::SetTimeScale(isPaused ? 0.0f : 1.0f); }
