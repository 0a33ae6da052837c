#include "subsystems/racer/AttachRig.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "subsystems/racer/TransformExtension.h"

namespace Korvane {

namespace {
// The prop's visible parts: plain meshes, and the rigid parts of a skinned one (the engine draws props that way).
bool CarriesMesh(const engine::GameObject& go) {
    return go.GetComponent<engine::MeshRenderer>() || go.GetComponent<engine::SkinnedMeshRenderer>();
}
}  // namespace

void AttachRig::Start() {
    engine::Transform* prop = _prop.Get();
    if (!prop) return;
    // Taken once, before anything moves: the prop itself, then depth first in child order, inactive ones included.
    std::vector<engine::Transform*> bones;
    prop->gameObject()->GetComponentsInChildren(bones, /*includeInactive=*/true);

    for (engine::Transform* bone : bones) {
        engine::GameObject& go = *bone->gameObject();
        if (CarriesMesh(go)) continue;
        engine::Transform* target = TransformExtension::FindDeep(_parentJoint.Get(), go.name);
        if (!target) {
            engine::Log::Warning("[{}] Missing prop joint ({}) in main", gameObject()->name, go.name);
            continue;
        }
        // The prop's name as it is now (the prop's root is on the list too, and may have been renamed already).
        go.name = prop->gameObject()->name + "_" + go.name;
        bone->SetParent(target);
        bone->SetLocalPosition(engine::Vec3::zero);
        bone->SetLocalRotation(engine::kIdentityRotation);
    }
}

}  // namespace Korvane
