#pragma once
// A game controller for tests: SDL's virtual controller, which SDL reports plugged in and out as it does a real
// one, and the controller events SDL would send for it pushed onto SDL's queue. Needs SDL's controller support
// started (engine::SdlInput::StartGamepads does).
#include <SDL.h>

#include <string>

namespace test_support {

class VirtualGamepad {
public:
    VirtualGamepad()
        : device_(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0)) {
        if (device_ < 0) error_ = SDL_GetError();
        else instance_ = SDL_JoystickGetDeviceInstanceID(device_);
    }
    ~VirtualGamepad() { Unplug(); }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool plugged() const { return device_ >= 0; }
    const std::string& error() const { return error_; }
    SDL_JoystickID instance() const { return instance_; }
    void Unplug() {
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        device_ = -1;
    }

    void PushButton(Uint8 button, bool down) const {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = instance_;
        e.cbutton.button = button;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    void PushAxis(Uint8 axis, Sint16 value) const {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = instance_;
        e.caxis.axis = axis;
        e.caxis.value = value;
        SDL_PushEvent(&e);
    }

private:
    int device_ = -1;
    SDL_JoystickID instance_ = -1;
    std::string error_;
};

}  // namespace test_support
