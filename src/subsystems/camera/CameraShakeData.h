#pragma once
// One kind of camera shake, kept as an asset so each kind of impact can have its own.
#include "engine/core/Object.h"

class CameraShakeData : public engine::Object {
public:
    float Duration = 0;       // seconds the shake lasts once started
    float delay = 0;          // seconds between the request and the start
    float amplitudeGain = 0;  // noise amplitude gain during the shake
    float frequencyGain = 0;  // noise frequency gain during the shake
};
