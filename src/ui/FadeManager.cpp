/*
 * Animates the alpha of one image towards FadeOutValue or FadeInValue. The fades all pass through
 * StartFade, which builds the tween and runs an optional callback on completion. Channel overloads
 * wrap Raise in such a callback, and the chained forms start the second fade from the callback of
 * the first. Channels are captured by reference, so they must outlive the fade that raises them.
 */
#include "ui/FadeManager.h"

#include <utility>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

using Korvane::VoidChannel;

// The manager that wakes last replaces the one registered before it.
void FadeManager::Awake() { Instance = this; }

void FadeManager::Start() {
    // Sets the alpha directly, without a tween, so the image is at the faded value from the start.
    if (startFaded) SetOpacity(FadeOutValue);
}

void FadeManager::SetOpacity(float value) {
    engine::Image* image = fadeImage.Get();
    image->color = image->color.WithAlpha(value);
}

void FadeManager::StartFade(float targetValue, float time, Callback callback) {
    engine::Image* image = fadeImage.Get();
    const engine::Ref<engine::Image> target = image;
    // Only the end value is passed; the getter supplies the colour the image has at the time.
    engine::Tween::Fade([target] { return target->color.ToVector4(); },
                        [target](engine::Vector4 c) { target->color = engine::Color::FromVector4(c); },
                        targetValue, time)
        .SetEase(fadeEaseType)
        .SetTarget(image)
        .OnComplete([callback = std::move(callback)] {
            // Plain fades pass nullptr, so the callback is tested before the call.
            if (callback) callback();
        });
}

void FadeManager::FadeOut() { StartFade(FadeOutValue, Duration(), nullptr); }
void FadeManager::FadeOut(float time) { StartFade(FadeOutValue, time, nullptr); }
void FadeManager::FadeOut(VoidChannel& eventFadeOver) {
    StartFade(FadeOutValue, Duration(), [&eventFadeOver] { eventFadeOver.Raise(); });
}
void FadeManager::FadeOut(Callback callback) { StartFade(FadeOutValue, Duration(), std::move(callback)); }
void FadeManager::FadeOut(float time, Callback callback) { StartFade(FadeOutValue, time, std::move(callback)); }

void FadeManager::FadeIn() { StartFade(FadeInValue, Duration(), nullptr); }
void FadeManager::FadeIn(float time) { StartFade(FadeInValue, time, nullptr); }
void FadeManager::FadeIn(VoidChannel& eventFadeOver) {
    StartFade(FadeInValue, Duration(), [&eventFadeOver] { eventFadeOver.Raise(); });
}
void FadeManager::FadeIn(Callback callback) { StartFade(FadeInValue, Duration(), std::move(callback)); }
void FadeManager::FadeIn(float time, Callback callback) { StartFade(FadeInValue, time, std::move(callback)); }
void FadeManager::FadeIn(float time, VoidChannel& eventFadeOver, Callback callback) {
    StartFade(FadeInValue, time, [&eventFadeOver, callback = std::move(callback)] {
        // The channel is raised before the callback runs; code in the callback may count on that
        // order.
        eventFadeOver.Raise();
        if (callback) callback();
    });
}

// The chained fades capture `this`: their tweens are filed under the image, which the fade manager is expected to
// outlive (both sit on the interface for the whole run).
void FadeManager::FadeComplete() {
    // Duration() is asked again when the second half starts, not stored from the first.
    StartFade(FadeOutValue, Duration(), [this] { StartFade(FadeInValue, Duration(), nullptr); });
}
void FadeManager::FadeComplete(float time) {
    // The time applies to each half: 0.5 gives 0.5 s out and 0.5 s back, about one second in all.
    StartFade(FadeOutValue, time, [this, time] { StartFade(FadeInValue, time, nullptr); });
}

void FadeManager::FadeCompleteWithEventBetween(VoidChannel& eventWhileTransition) {
    FadeCompleteWithEventBetween(Callback([&eventWhileTransition] { eventWhileTransition.Raise(); }));
}
void FadeManager::FadeCompleteWithEventBetween(Callback callbackWhileTransition) {
    StartFade(FadeOutValue, Duration(), [this, callback = std::move(callbackWhileTransition)] {
        // Runs while the image stands at FadeOutValue, before the fade back is started, so a
        // change made here is covered by the faded image.
        if (callback) callback();
        StartFade(FadeInValue, Duration(), nullptr);
    });
}
void FadeManager::FadeCompleteWithEventBetween(float time, VoidChannel& eventWhileTransition) {
    FadeCompleteWithEventBetween(time, Callback([&eventWhileTransition] { eventWhileTransition.Raise(); }));
}
void FadeManager::FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition) {
    StartFade(FadeOutValue, time, [this, time, callback = std::move(callbackWhileTransition)] {
        if (callback) callback();
        StartFade(FadeInValue, time, nullptr);
    });
}

void FadeManager::FadeCompleteWithEventAfter(VoidChannel& eventAfterTransition) {
    FadeCompleteWithEventAfter(Callback([&eventAfterTransition] { eventAfterTransition.Raise(); }));
}
void FadeManager::FadeCompleteWithEventAfter(Callback callbackAfterTransition) {
    StartFade(FadeOutValue, Duration(), [this, callback = std::move(callbackAfterTransition)] {
        // The callback travels on to the second fade and runs when that one completes. An empty
        // one may be passed on, because StartFade tests it.
        StartFade(FadeInValue, Duration(), callback);
    });
}
void FadeManager::FadeCompleteWithEventAfter(float time, VoidChannel& eventAfterTransition) {
    FadeCompleteWithEventAfter(time, Callback([&eventAfterTransition] { eventAfterTransition.Raise(); }));
}
void FadeManager::FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition) {
    StartFade(FadeOutValue, time, [this, time, callback = std::move(callbackAfterTransition)] {
        StartFade(FadeInValue, time, callback);
    });
}
