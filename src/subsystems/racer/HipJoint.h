#pragma once
// On the racer's hip: hands every contact that begins on the hip to the racer body (the stop watch), the finish
// sensor (targets) and the effects (the landing burst), in that order; and every trigger volume the hip enters to
// the finish sensor. Each receiver is the one on the hip's object or its nearest ancestor; a missing one is skipped.
#include "engine/core/Component.h"

class HipJoint : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& collider) override;
};
