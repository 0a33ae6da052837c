/*
 * Both calls wrap the raw pointer in a weak Ref, the form in which the shared list takes its
 * entries.
 */
#include "common/ObjectListAdapter.h"

#include "engine/core/GameObject.h"

void ObjectListAdapter::Add(engine::GameObject* object) {
    if (objectList == nullptr) return;
    objectList->Add(engine::Ref<engine::GameObject>(object));
}

void ObjectListAdapter::Remove(engine::GameObject* object) {
    if (objectList == nullptr) return;
    objectList->Remove(engine::Ref<engine::GameObject>(object));
}
