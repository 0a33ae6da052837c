#pragma once
// On a lower leg: a racer that lands on its feet keeps its hips off the tile, and the hips' contact is what starts
// the wait for rest. So after a launch the feet's touch of a tile, the ground or a turning piece counts as the hips'
// would (the same filter applies). The landing effects and the finish sensor stay with the hips.
#include "engine/core/Component.h"

class FootLanding : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
