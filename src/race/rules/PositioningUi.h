#pragma once
// Shows the player's place as an ordinal ("1st", "2nd", ...), and "TIE" from level load until the place changes.
#include <string>

#include "common/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"

class PositioningUi : public engine::Component {
public:
    Korvane::IntVariable* playerPosition = nullptr;
    engine::Ref<engine::TextLabel> positionText;

    void OnLevelLoad();
    void OnPositionChanged();

    // 1 -> "1st", 2 -> "2nd", 3 -> "3rd", any other n -> "nth".
    static std::string Ordinal(int place);
};
