/*
 * Awake records the start position and may draw the direction; Update then works out the height
 * afresh from that start, so no error builds up over frames.
 */
#include "common/PingPongMover.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

float PingPongMover::PingPong(float t) {
    // For t = 2.5 this gives 0.5 and a phase of 0.5; for t = -0.5 it gives 1.5, again 0.5.
    float wrapped = t - std::floor(t / 2) * 2;  // into [0, 2), negative times included
    if (wrapped < 0) wrapped = 0;
    if (wrapped > 2) wrapped = 2;
    return 1 - std::fabs(wrapped - 1);
}

void PingPongMover::Awake() {
    startPos = lastPos = transform()->position();
    // The draw replaces whatever isReverse was set to.
    if (randomReverse) isReverse = engine::Random::value() > 0.5f;
}

void PingPongMover::Update() {
    const float p = PingPong(engine::Time::time() * speed);
    const float a = easeCurve ? easeCurve(p) : p;
    lastPos.y = isReverse ? startPos.y - a * magnitude : startPos.y + a * magnitude;
    transform()->SetPosition(lastPos);
}
