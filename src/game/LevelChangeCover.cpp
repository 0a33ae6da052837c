#include "game/LevelChangeCover.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "subsystems/flow/LevelLoaderAsync.h"
#include "subsystems/ui/FadeManager.h"
#include "subsystems/ui/FadeManagerBehaviour.h"

void LevelChangeCover::OnLevelRequested() {
    if (covering_) return;
    covering_ = true;
    if (shaderFade) {
        shaderFade->StartFadeIn(covered);
        return;
    }
    engine::Tween::Kill(fade->fadeImage.Get());  // an uncovering fade still running gives way
    fade->FadeOut(*covered);
}

void LevelChangeCover::OnCovered() {
    covering_ = false;
    if (loader) loader->LoadAfterSignal();
}

void LevelChangeCover::OnLevelLoaded() {
    if (!shaderFade) {
        fade->FadeIn();
        return;
    }
    // Uncovering what is clear would flash the cover: only a shown cover is taken away.
    const engine::Image* cover = shaderFade->image.Get();
    if (!cover || !cover->gameObject()->activeSelf()) return;
    // Whatever covered the screen at the start is gone with this: the next level change animates its own cover.
    shaderFade->startFaded->SetValue(false);
    shaderFade->StartFadeOut(covered);
}
