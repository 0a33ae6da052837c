#pragma once
// Marks development-only scene objects: in a release build the object is destroyed as soon as it is created.
#include "engine/core/Component.h"

class DestroyOnReleaseBuild : public engine::Component {
public:
    void Awake() override;
};
