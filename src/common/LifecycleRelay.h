#pragma once
// Turns the component's lifecycle moments into callback lists that scene data fills: created, activated, first
// frame, deactivated, destroyed.
#include "common/channels/CallbackList.h"
#include "engine/core/Component.h"

class LifecycleRelay : public engine::Component {
public:
    Korvane::VoidCallbackList CreatedCallback;
    Korvane::VoidCallbackList ActivatedCallback;
    Korvane::VoidCallbackList FirstFrameCallback;
    Korvane::VoidCallbackList DeactivatedCallback;
    Korvane::VoidCallbackList DestroyedCallback;

    void Awake() override { CreatedCallback.Invoke(); }
    void OnEnable() override { ActivatedCallback.Invoke(); }
    void Start() override { FirstFrameCallback.Invoke(); }
    void OnDisable() override { DeactivatedCallback.Invoke(); }
    void OnDestroy() override { DestroyedCallback.Invoke(); }
};
