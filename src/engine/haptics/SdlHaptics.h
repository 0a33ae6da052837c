#pragma once
// Haptics on a desktop: rumble on the first connected game controller, with strength and length taken from the
// pattern. Without a controller every call does nothing, quietly. The app hands controller events to
// HandleEvent so a controller plugged in (or pulled out) while the game runs is picked up.
#include <cstdint>

#include "engine/haptics/HapticsBackend.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// One rumble request: the two motors' strengths (0..65535) and how long, in milliseconds.
struct Rumble {
    uint16_t lowFrequency = 0;   // the heavy motor: body, softness
    uint16_t highFrequency = 0;  // the light motor: sharpness
    uint32_t milliseconds = 0;
};

// The rumble that stands for a pattern; None is silence.
Rumble RumbleForPattern(HapticTypes type);
// Continuous haptics as a rumble: sharpness moves strength from the heavy motor to the light one, the
// stronger motor runs at `intensity`. Inputs are expected clamped to 0..1 and duration in seconds.
Rumble RumbleForContinuous(float intensity, float sharpness, float duration);

class SdlHaptics final : public HapticsBackend {
public:
    // Starts SDL's controller support and opens the first controller, if any.
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // Controller added / removed events; every other event is ignored.
    void HandleEvent(const SDL_Event& event);
    bool hasController() const { return controller_ != nullptr; }

    void PlayPattern(HapticTypes type) override;
    void PlayContinuous(float intensity, float sharpness, float duration) override;
    void Stop() override;

private:
    void OpenFirstController();
    void Close();
    void Send(const Rumble& rumble);

    bool subsystemReady_ = false;
    _SDL_GameController* controller_ = nullptr;
    int32_t controllerInstance_ = -1;
    bool toldCannotRumble_ = false;  // one line per controller that cannot rumble, never one per call
};

}  // namespace engine
