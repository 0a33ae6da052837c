/*
 * Writes the race place into a text label: a fixed text at level load, then the shared position
 * variable as an ordinal.
 */
#include "race/rules/PositioningUi.h"

void PositioningUi::OnLevelLoad() {
    if (engine::TextLabel* label = positionText.Get()) label->SetText("TIE");
}

void PositioningUi::OnPositionChanged() {
    engine::TextLabel* label = positionText.Get();
    if (!label || !playerPosition) return;
    label->SetText(Ordinal(playerPosition->Value()));
}

// Refreshes without waiting for a position change, which may never come.
void PositioningUi::OnGamePlayStarted() {
    if (isGamePlayStarted && isGamePlayStarted->Value()) OnPositionChanged();
}

std::string PositioningUi::Ordinal(int place) {
    const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}
