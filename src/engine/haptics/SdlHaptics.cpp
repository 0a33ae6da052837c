/*
 * Turns haptic requests into motor strengths and a length, and sends them to a single open SDL
 * game controller. The constructor starts SDL's controller subsystem and opens the first
 * controller that works; HandleEvent later replaces it as controllers come and go. Patterns are
 * read from a table, continuous haptics are computed, and both go through Send, which does nothing
 * while no controller is open.
 */
#include "engine/haptics/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Adding 0.5 rounds to the nearest step: 0.5 gives 32768, and full strength still truncates to
// 65535.
constexpr uint16_t Motor(float strength) {
    return static_cast<uint16_t>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f + 0.5f);
}

// Heavy motor, light motor (0..1) and length per pattern, in the order of HapticTypes. Impacts are short taps
// that grow with their weight; rigid is sharp, soft is dull; the notifications last longer.
struct PatternShape {
    float low;
    float high;
    uint32_t milliseconds;
};
constexpr std::array<PatternShape, kHapticTypeCount> kShapes = {{
    {0.00f, 0.25f, 20},   // Selection
    {0.30f, 0.60f, 120},  // Success
    {0.50f, 0.50f, 160},  // Warning
    {0.70f, 0.40f, 250},  // Failure
    {0.15f, 0.30f, 30},   // LightImpact
    {0.35f, 0.50f, 45},   // MediumImpact
    {0.70f, 0.70f, 60},   // HeavyImpact
    {0.20f, 0.90f, 25},   // RigidImpact
    {0.40f, 0.10f, 50},   // SoftImpact
    {0.00f, 0.00f, 0},    // None
}};

}  // namespace

Rumble RumbleForPattern(HapticTypes type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kHapticTypeCount) return {};
    const PatternShape& shape = kShapes[static_cast<size_t>(index)];
    return {Motor(shape.low), Motor(shape.high), shape.milliseconds};
}

// At sharpness 0.5 both motors run at full intensity; away from it one of them fades. Intensity
// 0.8 with sharpness 0.25 gives 0.8 on the heavy motor and 0.4 on the light one.
Rumble RumbleForContinuous(float intensity, float sharpness, float duration) {
    const float low = intensity * std::min(1.0f, 2.0f * (1.0f - sharpness));
    const float high = intensity * std::min(1.0f, 2.0f * sharpness);
    // Capped at an hour, so the milliseconds fit the integer they are converted to; 1.5 seconds
    // becomes 1500.
    const float ms = std::clamp(duration, 0.0f, 3600.0f) * 1000.0f;
    return {Motor(low), Motor(high), static_cast<uint32_t>(std::lround(ms))};
}

SdlHaptics::SdlHaptics() {
    subsystemReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystemReady_) {
        Log::Info("Haptics: no game controller support ({}); haptics are off", SDL_GetError());
        return;
    }
    OpenFirstController();
}

SdlHaptics::~SdlHaptics() {
    Close();
    // SDL counts the starts of a subsystem, so only a successful start is matched by a quit, after
    // the controller is closed.
    if (subsystemReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::OpenFirstController() {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (!controller_) continue;
        // Removal events name a controller by this instance id, not by the device index used to
        // open it.
        controllerInstance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
        toldCannotRumble_ = false;
        const char* name = SDL_GameControllerName(controller_);
        Log::Info("Haptics: rumble on controller '{}'", name ? name : "unnamed");
    }
}

void SdlHaptics::Close() {
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerInstance_ = -1;
}

void SdlHaptics::HandleEvent(const SDL_Event& event) {
    if (!subsystemReady_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // A controller added while one is already open is left alone.
        if (!controller_) OpenFirstController();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (controller_ && event.cdevice.which == controllerInstance_) {
            Close();
            OpenFirstController();  // another one may still be connected
        }
    }
}

void SdlHaptics::Send(const Rumble& rumble) {
    if (!controller_) return;
    // The rumble call stands first in the condition, so it is made even after the failure has been
    // logged.
    if (SDL_GameControllerRumble(controller_, rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds) != 0 &&
        !toldCannotRumble_) {
        toldCannotRumble_ = true;
        Log::Info("Haptics: the controller cannot rumble ({})", SDL_GetError());
    }
}

void SdlHaptics::PlayPattern(HapticTypes type) { Send(RumbleForPattern(type)); }

void SdlHaptics::PlayContinuous(float intensity, float sharpness, float duration) {
    Send(RumbleForContinuous(intensity, sharpness, duration));
}

// A new rumble replaces the running one in SDL, so zero strengths silence it.
void SdlHaptics::Stop() { Send(Rumble{}); }

}  // namespace engine
