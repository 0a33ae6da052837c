#include "subsystems/race/rules/PositioningUi.h"

// The standings ranked at the load (all on the start: level) are shown; a lone racer is first from the start.
void PositioningUi::OnLevelLoad() { OnPositionChanged(); }

void PositioningUi::OnPositionChanged() {
    engine::TextLabel* label = positionText.Get();
    if (!label || !playerPosition) return;
    label->SetText(racersLevel && racersLevel->Value() ? "TIE" : Ordinal(playerPosition->Value()));
}

std::string PositioningUi::Ordinal(int place) {
    const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}
