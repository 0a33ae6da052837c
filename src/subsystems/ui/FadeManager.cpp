/*
 * Public fades choose a target opacity, a duration and a completion callback, and StartFade turns
 * them into a tween. The chained forms start their second fade inside the completion callback of
 * the first, so the halves run one after the other. Overloads without a time read the configured
 * duration. Channel overloads wrap the raise in a callback that holds the channel by reference, so
 * the channel has to outlive the fade.
 */
#include "subsystems/ui/FadeManager.h"

#include <utility>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

using Korvane::VoidChannel;

// A later instance takes this place from an earlier one without a check.
void FadeManager::Awake() { Instance = this; }

void FadeManager::Start() {
    // Set directly, without a tween, so the image is covered as soon as Start has run.
    if (startFaded) SetOpacity(FadeOutValue);
}

void FadeManager::SetOpacity(float value) {
    engine::Image* image = fadeImage.Get();
    image->color = image->color.WithAlpha(value);
}

void FadeManager::StartFade(float targetValue, float time, Callback callback) {
    engine::Image* image = fadeImage.Get();
    // The tween's getter and setter capture the image and not this manager, so stepping the fade
    // never goes through the manager.
    const engine::Ref<engine::Image> target = image;
    engine::Tween::Fade([target] { return target->color.ToVector4(); },
                        [target](engine::Vector4 c) { target->color = engine::Color::FromVector4(c); },
                        targetValue, time)
        .SetEase(fadeEaseType)
        .SetTarget(image)
        .OnComplete([callback = std::move(callback)] {
            // Calling an empty std::function throws, and the plain overloads pass nullptr, hence
            // the test.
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
    // The channel is raised before the callback runs, so the callback sees whatever the channel's
    // listeners have already done.
    StartFade(FadeInValue, time, [&eventFadeOver, callback = std::move(callback)] {
        eventFadeOver.Raise();
        if (callback) callback();
    });
}

// The chained fades hold the fade manager weakly: a second half due after the manager is gone is dropped.
void FadeManager::FadeComplete() {
    StartFade(FadeOutValue, Duration(), [self = Self()] {
        // The duration is read again here, so a change made during the first half applies to the
        // second.
        if (self) self->StartFade(FadeInValue, self->Duration(), nullptr);
    });
}
void FadeManager::FadeComplete(float time) {
    // The given time is used for each half: 2 seconds make a transition of 4.
    StartFade(FadeOutValue, time, [self = Self(), time] {
        if (self) self->StartFade(FadeInValue, time, nullptr);
    });
}

void FadeManager::FadeCompleteWithEventBetween(VoidChannel& eventWhileTransition) {
    FadeCompleteWithEventBetween(Callback([&eventWhileTransition] { eventWhileTransition.Raise(); }));
}
void FadeManager::FadeCompleteWithEventBetween(Callback callbackWhileTransition) {
    StartFade(FadeOutValue, Duration(), [self = Self(), callback = std::move(callbackWhileTransition)] {
        // This runs before the check on the manager, so the callback is called at the covered
        // point even if the manager is gone and the fade in is dropped.
        if (callback) callback();
        if (self) self->StartFade(FadeInValue, self->Duration(), nullptr);
    });
}
void FadeManager::FadeCompleteWithEventBetween(float time, VoidChannel& eventWhileTransition) {
    FadeCompleteWithEventBetween(time, Callback([&eventWhileTransition] { eventWhileTransition.Raise(); }));
}
void FadeManager::FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition) {
    StartFade(FadeOutValue, time, [self = Self(), time, callback = std::move(callbackWhileTransition)] {
        if (callback) callback();
        if (self) self->StartFade(FadeInValue, time, nullptr);
    });
}

void FadeManager::FadeCompleteWithEventAfter(VoidChannel& eventAfterTransition) {
    FadeCompleteWithEventAfter(Callback([&eventAfterTransition] { eventAfterTransition.Raise(); }));
}
void FadeManager::FadeCompleteWithEventAfter(Callback callbackAfterTransition) {
    StartFade(FadeOutValue, Duration(), [self = Self(), callback = std::move(callbackAfterTransition)] {
        // The callback travels with the second fade, so it is dropped too if the manager is gone
        // by then. It is copied, since captures are const in a lambda that is not mutable.
        if (self) self->StartFade(FadeInValue, self->Duration(), callback);
    });
}
void FadeManager::FadeCompleteWithEventAfter(float time, VoidChannel& eventAfterTransition) {
    FadeCompleteWithEventAfter(time, Callback([&eventAfterTransition] { eventAfterTransition.Raise(); }));
}
void FadeManager::FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition) {
    StartFade(FadeOutValue, time, [self = Self(), time, callback = std::move(callbackAfterTransition)] {
        if (self) self->StartFade(FadeInValue, time, callback);
    });
}
