// The keyboard and the gamepad aim the player's racer through the same drag and charge as a finger: Space or A
// charges, the arrows or the left stick turn and set the power, letting go leaps. Each device runs the same charge
// through the real InputManager and AimingHandler, from the scripted back end and from SDL events pushed through
// SDL's own queue into the SDL back end, and must end where a finger sliding at the keys' drag speed ends.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/channels/EventChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "subsystems/aiming/AimingHandler.h"
#include "subsystems/aiming/InputManager.h"
#include "support/CountedChannel.h"
#include "support/SdlEvents.h"
#include "support/VirtualGamepad.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;
using engine::Vector2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vector2 kScreen{500, 1000};
constexpr float kKeyDragSpeed = 0.3f;  // screens per second
constexpr float kStartYaw = 30;

// One way of playing: it holds or lets go of the charge and pushes the steering (-1..1 on each axis).
class Device {
public:
    virtual ~Device() = default;
    // Makes itself the input back end; false (with the reason) when the machine cannot give it.
    virtual bool Install(std::string& outWhy) = 0;
    virtual void Charge(bool held) = 0;
    virtual void Steer(Vector2 push) = 0;
    // Just before each frame: what the device does between frames.
    virtual void BeforeFrame() {}
};

// The scripted back end, installed.
class ScriptedDevice : public Device {
public:
    bool Install(std::string&) override {
        input_.SetScreenSize(kScreen);
        input_.Install();
        return true;
    }

protected:
    engine::ScriptedInput input_;
};

// The reference: a finger that slides at the keys' drag speed while it steers.
class Finger final : public ScriptedDevice {
public:
    void Charge(bool held) override { held ? input_.Press(at_) : input_.Release(); }
    void Steer(Vector2 push) override { push_ = push; }
    void BeforeFrame() override {
        if (push_ == Vector2{0, 0}) return;
        at_ += push_ * kKeyDragSpeed * kFrame * kScreen;
        input_.MoveTo(at_);
    }

private:
    Vector2 at_{250, 300};
    Vector2 push_{0, 0};
};

void SetArrows(Vector2 push, const std::function<void(KeyCode, bool)>& set) {
    set(KeyCode::Right, push.x > 0);
    set(KeyCode::Left, push.x < 0);
    set(KeyCode::Up, push.y > 0);
    set(KeyCode::Down, push.y < 0);
}

class ScriptedKeys final : public ScriptedDevice {
public:
    void Charge(bool held) override { input_.SetKey(KeyCode::Space, held); }
    void Steer(Vector2 push) override {
        SetArrows(push, [this](KeyCode key, bool down) { input_.SetKey(key, down); });
    }
};

class ScriptedPad final : public ScriptedDevice {
public:
    void Charge(bool held) override { input_.SetGamepadButton(GamepadButton::South, held); }
    void Steer(Vector2 push) override {
        input_.SetGamepadAxis(GamepadAxis::LeftX, push.x);
        input_.SetGamepadAxis(GamepadAxis::LeftY, push.y);
    }
};

// SDL's event queue into the SDL back end, as the app's event pump hands it over.
class SdlDevice : public Device {
public:
    ~SdlDevice() override {
        if (engine::Input::backend() == &input_) engine::Input::SetBackend(nullptr);
        if (ownsEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    bool Install(std::string& outWhy) override {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            outWhy = SDL_GetError();
            return false;
        }
        ownsEvents_ = true;
        input_.SetScreenSize(kScreen);
        engine::Input::SetBackend(&input_);
        return true;
    }
    void BeforeFrame() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.HandleEvent(e);
    }

protected:
    engine::SdlInput input_;

private:
    bool ownsEvents_ = false;
};

class SdlKeys final : public SdlDevice {
public:
    void Charge(bool held) override { Push(SDLK_SPACE, held); }
    void Steer(Vector2 push) override {
        SetArrows(push, [this](KeyCode key, bool down) {
            const SDL_Keycode sym = key == KeyCode::Right  ? SDLK_RIGHT
                                    : key == KeyCode::Left ? SDLK_LEFT
                                    : key == KeyCode::Up   ? SDLK_UP
                                                           : SDLK_DOWN;
            if (down != held_[sym]) Push(sym, down);
        });
    }

private:
    void Push(SDL_Keycode sym, bool down) {
        held_[sym] = down;
        test_support::Push(test_support::KeyEvent(down ? SDL_KEYDOWN : SDL_KEYUP, sym));
    }
    std::map<SDL_Keycode, bool> held_;
};

// A virtual controller SDL treats as plugged in, with its events pushed as SDL sends them.
class SdlPad final : public SdlDevice {
public:
    bool Install(std::string& outWhy) override {
        if (!SdlDevice::Install(outWhy)) return false;
        if (!input_.StartGamepads()) {
            outWhy = SDL_GetError();
            return false;
        }
        pad_ = std::make_unique<test_support::VirtualGamepad>();
        BeforeFrame();  // the plugged-in event
        if (input_.gamepadCount() == 1) return true;
        outWhy = "the virtual controller was not opened: " + pad_->error();
        return false;
    }
    void Charge(bool held) override { pad_->PushButton(SDL_CONTROLLER_BUTTON_A, held); }
    void Steer(Vector2 push) override {
        pad_->PushAxis(SDL_CONTROLLER_AXIS_LEFTX, Full(push.x));
        pad_->PushAxis(SDL_CONTROLLER_AXIS_LEFTY, Full(-push.y));  // SDL counts the stick's y downwards
    }

private:
    static Sint16 Full(float v) { return static_cast<Sint16>(v < 0 ? v * 32768 : v * 32767); }
    std::unique_ptr<test_support::VirtualGamepad> pad_;
};

using test_support::CountedChannel;

// The player's drag and aiming as the game wires them, on one object.
struct Aiming {
    engine::Engine engine;
    Korvane::BoolVariable started{true};
    Korvane::Vector2Variable drag;
    Korvane::Vector3Variable aim;
    Korvane::FloatVariable aimingSpeed{10}, rotateSpeed{150}, keyDragSpeed{kKeyDragSpeed};
    CountedChannel startCharge, endCharge, cancelCharge;
    engine::GameObject* body = nullptr;
    AimingHandler* handler = nullptr;

    Aiming() {
        engine::Scene& scene = engine.activeScene();
        body = scene.CreateGameObject("Body");
        body->transform()->SetLocalEulerAngles({0, kStartYaw, 0});
        engine::GameObject* racer = scene.CreateGameObject("Racer");
        auto* input = racer->AddComponent<InputManager>();
        input->inputDirection = &drag;
        input->keyDragSpeed = &keyDragSpeed;
        handler = racer->AddComponent<AimingHandler>();
        handler->startCharge = &startCharge.channel;
        handler->endCharge = &endCharge.channel;
        handler->cancelCharge = &cancelCharge.channel;
        handler->body = body->transform();
        handler->inputDirection = &drag;
        handler->initialVelocity = &aim;
        handler->aimingSpeed = &aimingSpeed;
        handler->rotateSpeed = &rotateSpeed;
        handler->useTrajectory = true;
        handler->isGamePlayStarted = &started;
        handler->aimingStates = AimingStates::Waiting;
    }
};

// Where a charge ends: the body's turn and the power it leapt with.
struct Leap {
    float yaw = 0;
    float power = 0;
};

// Charge, steer left and up for `frames` frames, let go. Checks the charge's steps on the way.
Leap Play(Device& device, Aiming& aiming, int frames, const char* name) {
    auto frame = [&] {
        device.BeforeFrame();
        aiming.engine.Tick(kFrame);
    };
    device.Charge(true);
    frame();
    EXPECT_EQ(aiming.startCharge.raised, 1) << name;
    EXPECT_EQ(aiming.handler->aimingStates, AimingStates::Aiming) << name;
    EXPECT_FLOAT_EQ(aiming.handler->angleY(), AimingHandler::kStartPower) << name;
    device.Steer({-1, 1});
    for (int i = 0; i < frames; ++i) frame();
    device.Steer({0, 0});
    device.Charge(false);
    frame();
    EXPECT_EQ(aiming.endCharge.raised, 1) << name;
    EXPECT_EQ(aiming.cancelCharge.raised, 0) << name;
    EXPECT_EQ(aiming.handler->aimingStates, AimingStates::EndCharge) << name;
    const engine::Vector3 aim = aiming.aim.Value();
    EXPECT_FLOAT_EQ(aim.y, aim.z) << name << ": the aim vector is (0, p, p)";
    return {aiming.body->transform()->localEulerAngles().y, aim.z};
}

TEST(AimingByKeysAndGamepadTest, EachDeviceChargesTurnsAndLeapsAsAFingerSlidingAtTheKeysDragSpeed) {
    constexpr int kSteerFrames = 20;
    Leap reference;
    {
        Aiming aiming;
        Finger finger;
        std::string why;
        finger.Install(why);
        reference = Play(finger, aiming, kSteerFrames, "finger");
    }
    // A third of a second at 0.3 screens a second is a tenth of the screen: at most 15 degrees and 1 of power,
    // a little less for the smoothing's lag.
    EXPECT_LT(reference.yaw, kStartYaw - 10);
    EXPECT_GT(reference.yaw, kStartYaw - 15);
    EXPECT_GT(reference.power, AimingHandler::kStartPower + 0.7f);
    EXPECT_LT(reference.power, AimingHandler::kStartPower + 1.0f);

    struct Case {
        const char* name;
        std::function<std::unique_ptr<Device>()> make;
    };
    const Case cases[] = {
        {"scripted keys", [] { return std::make_unique<ScriptedKeys>(); }},
        {"scripted gamepad", [] { return std::make_unique<ScriptedPad>(); }},
        {"SDL keys", [] { return std::make_unique<SdlKeys>(); }},
        {"SDL gamepad", [] { return std::make_unique<SdlPad>(); }},
    };
    for (const Case& c : cases) {
        Aiming aiming;
        std::unique_ptr<Device> device = c.make();
        std::string why;
        if (!device->Install(why)) {
            ADD_FAILURE() << c.name << " could not start: " << why;
            continue;
        }
        const Leap leap = Play(*device, aiming, kSteerFrames, c.name);
        EXPECT_NEAR(leap.yaw, reference.yaw, 1e-3f) << c.name;
        EXPECT_NEAR(leap.power, reference.power, 1e-4f) << c.name;
    }
}

}  // namespace
