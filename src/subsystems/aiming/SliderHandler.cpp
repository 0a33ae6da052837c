#include "subsystems/aiming/SliderHandler.h"

#include <charconv>
#include <string_view>

namespace {
void Publish(const engine::Slider* slider, Korvane::FloatVariable* variable) {
    if (slider && variable) variable->SetValue(slider->value());
}

void Show(const engine::Slider* slider, engine::TextLabel* label) {
    if (!slider || !label) return;
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, slider->value(), std::chars_format::fixed);
    const std::string_view text(digits, static_cast<size_t>(written.ptr - digits));
    // Only a change is written: the label lays its text out again when its text changes.
    if (label->text != text) label->text.assign(text);
}
}  // namespace

void SliderHandler::Update() {
    Publish(materialSlider.Get(), material);
    Publish(zDeltaSlider.Get(), zDelta);
    Show(materialSlider.Get(), materialText.Get());
    Show(zDeltaSlider.Get(), zDeltaText.Get());
}
