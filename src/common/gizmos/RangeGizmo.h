#pragma once
// Shows a range around its object in a scene editor. There is no editor in a running game, so the component removes
// itself when created (its object stays).
#include "common/channels/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

class RangeGizmo : public engine::Component {
public:
    Korvane::FloatValueRef range;
    engine::Color gizmoColor;

    void Awake() override;
};
