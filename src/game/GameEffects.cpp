#include "game/GameEffects.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderNames.h"
#include "game/assembly/RacerChannels.h"
#include "subsystems/feedback/WarningBorderController.h"

namespace {

// Decides when the border shows. A trap or a fall holds it on; a flash for a step back never cuts a held border
// short, and a trap or a fall during a flash keeps it on past the flash.
class InjuryBorderHookUp : public engine::Component {
public:
    engine::Ref<WarningBorderController> border;
    float flashTime = 0;
    float pulse = 0;  // the border's pulses per second when motion is not reduced
    const Korvane::BoolVariable* reducedMotion = nullptr;

    // A steady border for reduced motion; a flash under way ends at once.
    void ApplyMotion() {
        const bool reduced = motionReduced();
        if (WarningBorderController* b = border.Get()) b->Timescale = reduced ? 0 : pulse;
        if (reduced && IsInvoking("EndFlash")) {
            CancelInvoke();
            EndFlash();
        }
    }

    // The player's racer is new with every level: hook it up once and start the level without a border.
    void OnLevelLoad() {
        Clear();
        engine::GameObject* player = scene()->FindWithTag("Player");
        RacerChannels* channels = player ? player->GetComponentInParent<RacerChannels>() : nullptr;
        if (!channels || hooked_ == channels) return;
        hooked_ = channels;
        channels->OnGetTrapped.AddListener(this, &InjuryBorderHookUp::Hold);
        channels->failDown.AddListener(this, &InjuryBorderHookUp::Hold);
        channels->freeFromTrap.AddListener(this, &InjuryBorderHookUp::Release);
        channels->OnNegativeTeleport.AddListener(this, &InjuryBorderHookUp::Flash);
    }

    void Clear() {
        CancelInvoke();
        held_ = false;
        if (WarningBorderController* b = border.Get()) b->StopInjury();
    }

private:
    void Hold() {
        CancelInvoke();
        held_ = true;
        if (WarningBorderController* b = border.Get()) b->StartInjury();
    }
    void Release() { Clear(); }
    bool motionReduced() const { return reducedMotion && reducedMotion->Value(); }
    void Flash() {
        if (held_ || motionReduced()) return;
        if (WarningBorderController* b = border.Get()) b->StartInjury();
        CancelInvoke();
        Invoke("EndFlash", flashTime, &InjuryBorderHookUp::EndFlash);
    }
    void EndFlash() {
        if (WarningBorderController* b = border.Get(); b && !held_) b->StopInjury();
    }

    engine::Ref<RacerChannels> hooked_;
    bool held_ = false;
};

}  // namespace

WarningBorderController* AddInjuryBorder(engine::Camera& camera, const InjuryBorderAssets& assets,
                                         const InjuryBorderSettings& settings) {
    engine::GameObject* holder = camera.gameObject();
    auto* border = holder->AddComponent<WarningBorderController>();
    border->Material = std::make_shared<engine::Material>(engine::Shaders::kWarningBorder, "Injury Border");
    border->Tint = settings.tint;
    border->Width = settings.width;
    border->Timescale = settings.timescale;
    border->GlobalOpacity = 0;
    border->MinOpacity = settings.minOpacity;
    border->MaxOpacity = settings.maxOpacity;
    border->BlurWidth = settings.blurWidth;
    border->BlurOpacity = settings.blurOpacity;
    border->Opacity = assets.opacity;

    auto* hookUp = holder->AddComponent<InjuryBorderHookUp>();
    hookUp->border = border;
    hookUp->flashTime = settings.flashTime;
    hookUp->pulse = settings.timescale;
    hookUp->reducedMotion = assets.reducedMotion;
    hookUp->ApplyMotion();
    if (assets.reducedMotion) assets.reducedMotion->AddListener(hookUp, &InjuryBorderHookUp::ApplyMotion);
    assets.onLevelLoaded->AddListener(hookUp, &InjuryBorderHookUp::OnLevelLoad);
    if (assets.OnLevelWin) assets.OnLevelWin->AddListener(hookUp, &InjuryBorderHookUp::Clear);
    return border;
}
