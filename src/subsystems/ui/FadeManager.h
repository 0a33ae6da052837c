#pragma once
// A full-screen fade of an interface image's opacity, driven by tweens. Opacity 1 covers the screen, 0 clears it:
// a fade out goes to covered, a fade in goes to clear. The chained operations start their second fade when the
// first one completes, with an optional channel or callback in between or after.
//
// The fade keeps no state of its own: each fade is one tween on the image's alpha. Starting a fade does not stop
// one that runs; the one that completes last decides the final opacity.
#include <functional>

#include "common/channels/EventChannel.h"
#include "common/channels/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/tween/Ease.h"

namespace engine {
class Image;
}  // namespace engine

class FadeManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float FadeInValue = 0.0f;
    static constexpr float FadeOutValue = 1.0f;

    // The most recently created fade manager (empty once it is destroyed).
    static inline engine::Ref<FadeManager> Instance;

    engine::Ref<engine::Image> fadeImage;  // required
    bool startFaded = false;
    // Kept for scene data; the fades keep the image's own colour and change only its alpha.
    engine::Color color{0, 0, 0, 1};
    Korvane::FloatValueRef fadeDuration;
    engine::Ease fadeEaseType = engine::Ease::Linear;

    void Awake() override;
    void Start() override;

    // Channels are required (raised without a check); callbacks may be empty and are then skipped, except after
    // the whole transition in FadeCompleteWithEventAfter.
    void FadeOut();
    void FadeOut(float time);
    void FadeOut(Korvane::VoidChannel& eventFadeOver);
    void FadeOut(Callback callback);
    void FadeOut(float time, Callback callback);

    void FadeIn();
    void FadeIn(float time);
    void FadeIn(Korvane::VoidChannel& eventFadeOver);
    void FadeIn(Callback callback);
    void FadeIn(float time, Callback callback);
    void FadeIn(float time, Korvane::VoidChannel& eventFadeOver, Callback callback);

    void FadeComplete();
    void FadeComplete(float time);

    void FadeCompleteWithEventBetween(Korvane::VoidChannel& eventWhileTransition);
    void FadeCompleteWithEventBetween(Callback callbackWhileTransition);
    void FadeCompleteWithEventBetween(float time, Korvane::VoidChannel& eventWhileTransition);
    void FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition);

    void FadeCompleteWithEventAfter(Korvane::VoidChannel& eventAfterTransition);
    void FadeCompleteWithEventAfter(Callback callbackAfterTransition);
    void FadeCompleteWithEventAfter(float time, Korvane::VoidChannel& eventAfterTransition);
    void FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition);

private:
    float Duration() const { return fadeDuration.Value(); }
    engine::Ref<FadeManager> Self() { return this; }
    void SetOpacity(float value);
    void StartFade(float targetValue, float time, Callback callback);
};
