/*
 * Checks the build kind once, in Awake; a development build keeps the object.
 */
#include "common/DestroyOnReleaseBuild.h"

#include "common/BuildFlags.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void DestroyOnReleaseBuild::Awake() {
    if (!Korvane::BuildFlags::isDevelopmentBuild()) engine::Destroy(gameObject());
}
