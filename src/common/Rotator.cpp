/*
 * Scales the turn by the frame's duration, so its speed is independent of frame rate.
 */
#include "common/Rotator.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void Rotator::Update() { transform()->Rotate(_rot * engine::Time::deltaTime()); }
