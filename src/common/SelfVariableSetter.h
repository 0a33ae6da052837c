#pragma once
// Publishes its own object in a shared object variable whenever it becomes active (the variable notifies its
// listeners when that changes its value).
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"

class SelfVariableSetter : public engine::Component {
public:
    Korvane::ObjectVariable* objectVariable = nullptr;  // set by scene data; required

    void OnEnable() override;
};
