#pragma once
// Puts objects into a shared object list and takes them out, for scene wiring. Without a list it does nothing.
#include "common/channels/SharedList.h"
#include "engine/core/Component.h"

class ObjectListAdapter : public engine::Component {
public:
    Korvane::ObjectList* objectList = nullptr;  // set by scene data

    void Add(engine::GameObject* object);
    void Remove(engine::GameObject* object);
};
