/*
 * Destroys the component, not its object, unless the build is an editor one.
 */
#include "common/gizmos/RangeGizmo.h"

#include "common/BuildFlags.h"
#include "engine/core/Engine.h"

void RangeGizmo::Awake() {
    if (!Korvane::BuildFlags::isEditor) engine::Destroy(this);
}
