/*
 * Each late update looks up the tagged target if none is held, then follows it; without one the
 * camera stays put.
 */
#include "game/StandInCamera.h"

#include "engine/core/Scene.h"

void StandInCamera::LateUpdate() {
    if (!target_) target_ = gameObject()->scene().FindWithTag("PlayerFollow");
    engine::GameObject* target = target_.Get();
    if (!target) return;
    const engine::Vector3 follow = target->transform()->position();
    transform()->SetPosition(follow + offset);
    transform()->LookAt(follow + engine::Vector3(0, 0, lookAhead));
}
