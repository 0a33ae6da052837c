/*
 * Both destroy calls get their object from Target, which stores its fallback so that later calls
 * reuse it.
 */
#include "common/DestroyHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

engine::GameObject* DestroyHelper::Target() {
    if (!target) target = gameObject();
    return target.Get();
}

void DestroyHelper::Destroy() { engine::Destroy(Target()); }

void DestroyHelper::DestroyDelayed(float delay) { engine::Destroy(Target(), delay); }
