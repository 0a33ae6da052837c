#pragma once
// Shows the player's place as an ordinal ("1st", "2nd", ...), and "TIE" from level load until the race starts (all
// racers stand on the start). Once the race is on the label always shows the place, even one that has not changed
// since the load (a player who never led stays last on a tie and is told so).
#include <string>

#include "common/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"

class PositioningUi : public engine::Component {
public:
    Korvane::IntVariable* playerPosition = nullptr;
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    engine::Ref<engine::TextLabel> positionText;

    void OnLevelLoad();
    void OnPositionChanged();
    void OnGamePlayStarted();

    // 1 -> "1st", 2 -> "2nd", 3 -> "3rd", any other n -> "nth".
    static std::string Ordinal(int place);
};
