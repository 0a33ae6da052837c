/*
 * Writes a weak Ref to its object on activation; without a variable it does nothing.
 */
#include "common/SelfVariableSetter.h"

#include "engine/core/GameObject.h"

void SelfVariableSetter::OnEnable() {
    if (objectVariable == nullptr) return;
    objectVariable->SetValue(engine::Ref<engine::GameObject>(gameObject()));
}
