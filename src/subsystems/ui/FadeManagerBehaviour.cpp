#include "subsystems/ui/FadeManagerBehaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderNames.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace Korvane::Managers {

namespace {
// The first image on `object` or below it, depth first, skipping objects switched off themselves. It reads the
// objects' own flags because Awake runs while the hierarchy is being activated, before the children read active.
engine::Image* FirstActiveImage(engine::GameObject* object) {
    if (!object->activeSelf()) return nullptr;
    if (auto* found = object->GetComponent<engine::Image>()) return found;
    for (engine::Transform* child : object->transform()->children())
        if (auto* found = FirstActiveImage(child->gameObject())) return found;
    return nullptr;
}

int ProgressId() {
    static const int id = engine::PropertyToID(engine::ShaderProps::kProgress);
    return id;
}
}  // namespace

void FadeManagerBehaviour::Awake() {
    engine::Image* found = FirstActiveImage(gameObject());
    image = found;
    found->material = fadeMaterial;  // the image draws through the fade's shader from now on
    if (!startFaded->Value()) {
        found->gameObject()->SetActive(false);
        return;
    }
    fadeMaterial->SetFloat(ProgressId(), 1.0f);
    found->gameObject()->SetActive(true);
}

engine::Material* FadeManagerBehaviour::ImageMaterial() const {
    const engine::Image* target = image.Get();
    return target ? target->material.get() : nullptr;
}

void FadeManagerBehaviour::StartFadeIn(VoidChannel* onComplete) {
    fadeCompleted = onComplete;
    StartFade(true);
}

void FadeManagerBehaviour::StartFadeOut(VoidChannel* onComplete) {
    fadeCompleted = onComplete;
    StartFade(false);
}

void FadeManagerBehaviour::StartFade(bool fadeInValue) {
    if (startFaded->Value() && fadeInValue) {
        // Already covered from the start: report completion next frame, animate nothing.
        startFaded->SetValue(false);
        // Through the runner, not StartCoroutine, so that the report also comes while this component is idle
        // (disabled): it stops only with its object.
        engine::Engine::Get().routines().Start(this, RaiseCompletedNextFrame());
        return;
    }
    fadeIn = fadeInValue;
    SetEnabled(true);
    image->gameObject()->SetActive(true);
    time = 0;
}

engine::Routine FadeManagerBehaviour::RaiseCompletedNextFrame() {
    co_await engine::WaitForSeconds{0};
    fadeCompleted->Raise();
}

void FadeManagerBehaviour::Update() {
    const float end = transition.lastKeyTime();
    time = std::min(time + engine::Time::deltaTime() * timeScale->Value(), end);
    const float p = transition.Evaluate(time);
    if (engine::Material* material = ImageMaterial()) material->SetFloat(ProgressId(), fadeIn ? p : 1.0f - p);
    if (time == 0 || time == end) {
        SetEnabled(false);
        if (fadeIn)
            fadeCompleted->Raise();
        else
            image->gameObject()->SetActive(false);
    }
}

void FadeManagerBehaviour::OnDestroy() {
    // The image may go first when the whole hierarchy is destroyed; the material it drew with is this one.
    engine::Material* material = ImageMaterial();
    if (!material) material = fadeMaterial.get();
    if (material) material->SetFloat(ProgressId(), 0.0f);
}

}  // namespace Korvane::Managers
