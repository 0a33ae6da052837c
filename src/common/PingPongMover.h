#pragma once
// Bobs its object up and down from where it was created: the height follows easeCurve over a phase that rises from
// 0 to 1 and falls back every 2 / speed seconds of game time. The phase comes from the global game clock, so movers
// with the same speed move in step (reversed ones the other way). x and z stay those at creation, every frame.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class PingPongMover : public engine::Component {
public:
    float speed = 1;
    float magnitude = 0.5f;  // world units
    bool isReverse = false;
    bool randomReverse = false;
    // Phase (0..1) to height fraction. Scene data supplies it; left empty, the phase itself is used (linear).
    std::function<float(float)> easeCurve;

    void Awake() override;
    void Update() override;

    // The phase at game time t: 0 at 0, 1 at 1, 0 again at 2, and so on.
    static float PingPong(float t);

private:
    engine::Vector3 startPos{0, 0, 0};
    engine::Vector3 lastPos{0, 0, 0};
};
