#pragma once
// Hides or shows a set of interface objects with their whole hierarchies. The switch's own object may be in the
// list: it is made transparent instead of inactive, so that the switch can still be pressed to bring things back.
// Nothing is applied at start; `state` takes effect at the first Toggle or SetState.
#include <vector>

#include "engine/core/Component.h"

class ToggleHideUI : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> images;
    bool state = true;  // true shows the objects

    void Toggle();
    // Stores the argument as it is: true shows, false hides.
    void SetState(bool isHidden);

private:
    void ApplyState();
    void _Toggle(engine::GameObject* item);
    void Recolour();
};
