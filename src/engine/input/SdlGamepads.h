#pragma once
// The game controllers SDL finds, as the one gamepad of the input frame.
//
// - A controller is opened when SDL reports it plugged in (SDL_CONTROLLERDEVICEADDED, which SDL also sends for the
//   controllers already there when its controller support starts) and closed when it is pulled out
//   (SDL_CONTROLLERDEVICEREMOVED), letting go of whatever it held. Events of controllers not opened here are ignored.
// - Buttons held on any controller count; each axis reads the controller that pushes it furthest. Sticks read -1..1
//   with +y up (SDL counts y downwards, so it is flipped), triggers 0..1.
// - A button pressed and released between two frames shows held for one frame and released in the next, as keys do.
// Nothing here allocates after Start: the controllers live in a fixed table.
#include <array>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/input/InputSettings.h"
#include "engine/input/LatchedButton.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlGamepads {
public:
    SdlGamepads() = default;
    // Closes the controllers it opened, and SDL's controller support when Start began it.
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's controller support; the controllers present arrive next as plugged-in events. False, with the
    // reason logged, when SDL has none.
    bool Start();
    // Takes the controller events (true for one it took); every other event is left alone.
    bool HandleEvent(const SDL_Event& event);
    // Lets go of every button and centres every axis (the window lost the focus: SDL sends no more events).
    void ReleaseEverything();
    void Poll(InputFrame& frame);
    int connectedCount() const;

private:
    static constexpr int kButtons = static_cast<int>(GamepadButton::Count);
    static constexpr int kAxes = static_cast<int>(GamepadAxis::Count);
    struct Pad {
        bool used = false;
        int32_t instance = -1;
        _SDL_GameController* controller = nullptr;
        std::array<LatchedButton, kButtons> buttons{};
        std::array<float, kAxes> axes{};
    };

    Pad* Find(int32_t instance);
    void Open(int deviceIndex);
    void Close(Pad& pad);

    std::array<Pad, input_settings::kMaxGamepads> pads_{};
    bool ownsSubsystem_ = false;
};

}  // namespace engine
