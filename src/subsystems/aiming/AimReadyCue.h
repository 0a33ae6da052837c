#pragma once
// Shows the player when its racer can aim again: the cue (a ring at the racer's feet) is shown exactly while a
// press would start a charge, and breathes in size so that it catches the eye.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "subsystems/aiming/AimingHandler.h"

class AimReadyCue : public engine::Component {
public:
    static constexpr float kPulsePeriod = 0.9f;  // s of game time per breath
    static constexpr float kPulseShare = 0.12f;  // how much bigger the cue grows at the top of a breath

    engine::Ref<AimingHandler> aiming;
    engine::Ref<engine::GameObject> cue;

    void Update() override;
};
