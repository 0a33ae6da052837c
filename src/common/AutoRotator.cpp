/*
 * Applies each frame's share of Speed on the right, keeping the turn local.
 */
#include "common/AutoRotator.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void AutoRotator::Update() {
    engine::Transform& t = *transform();
    t.SetRotation(t.rotation() * engine::EulerToQuaternion(Speed * engine::Time::deltaTime()));
}
