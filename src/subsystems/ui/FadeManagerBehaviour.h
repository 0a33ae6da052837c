#pragma once
// A full-screen fade drawn by a shader: "_Progress" (0 clear, 1 covered) on the fade material is stepped every
// frame along a curve of elapsed seconds. Its fade-in covers the screen and raises `fadeCompleted` when done; its
// fade-out uncovers the screen and hides the image. The component steps only while it is enabled (a fade runs).
// The image draws through the fade material itself (not a copy), so "_Progress" set here is what it shows.
//
// Scene data sets the fields on an inactive object and then activates it, so that the set-up in Awake sees them.
#include <memory>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedConstant.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "subsystems/ui/AnimationCurve.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace Korvane::Managers {

class FadeManagerBehaviour : public engine::Component {
public:
    std::shared_ptr<engine::Material> fadeMaterial;  // reads "_Progress"
    AnimationCurve transition;                       // elapsed seconds -> progress; needs at least one key
    FloatConstant* timeScale = nullptr;              // speed factor on the frame time; required
    VoidChannel* fadeCompleted = nullptr;            // required before a covering fade ends
    BoolVariable* startFaded = nullptr;              // required; cleared by the first covering request
    engine::Ref<engine::Image> image;                // found in Awake
    bool fadeIn = false;                             // true covers, false uncovers
    float time = 0;                                  // elapsed fade seconds

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartFade(bool fadeIn);
    void StartFadeIn(VoidChannel* onComplete);
    void StartFadeOut(VoidChannel* onComplete);

private:
    engine::Material* ImageMaterial() const;
    engine::Routine RaiseCompletedNextFrame();
};

}  // namespace Korvane::Managers
