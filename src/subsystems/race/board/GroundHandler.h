#pragma once
// Component on a turning ground piece (tag "Turn"): the turn direction and where the racer is moved afterwards.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "subsystems/race/board/TurnDirection.h"

class GroundHandler : public engine::Component {
public:
    TurnDirection turn = TurnDirection::Left;
    engine::Ref<engine::Transform> End;
};
