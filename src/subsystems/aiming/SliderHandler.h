#pragma once
// A tuning panel: every frame its two sliders write two shared floats, and each label shows its slider's value as
// plain decimal text (the shortest that reads back as the same float: "0.5", "1", "0.33333334").
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

class SliderHandler : public engine::Component {
public:
    Korvane::FloatVariable* material = nullptr;
    Korvane::FloatVariable* zDelta = nullptr;
    engine::Ref<engine::TextLabel> materialText;
    engine::Ref<engine::TextLabel> zDeltaText;
    engine::Ref<engine::Slider> materialSlider;
    engine::Ref<engine::Slider> zDeltaSlider;

    void Update() override;
};
