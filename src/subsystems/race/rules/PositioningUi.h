#pragma once
// Shows the player's place as an ordinal ("1st", "2nd", ...), and "TIE" while every racer stands level (from level
// load, on the start). As soon as one racer is ahead the label shows the place, even one that has not changed since
// the load (a player who never led stays last on a tie and is told so).
#include <string>

#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"

class PositioningUi : public engine::Component {
public:
    Korvane::IntVariable* playerPosition = nullptr;
    Korvane::BoolVariable* racersLevel = nullptr;  // true while no racer is ahead of another
    engine::Ref<engine::TextLabel> positionText;

    void OnLevelLoad();  // after the standings' own load
    // The place or the level flag changed.
    void OnPositionChanged();

    // 1 -> "1st", 2 -> "2nd", 3 -> "3rd", any other n -> "nth".
    static std::string Ordinal(int place);
};
