#include "game/dev/TuningMoment.h"

namespace {

struct Rule {
    std::string_view prefix;
    TuningMoment moment;
};

// The first rule whose prefix the path starts with decides; each agrees with what TuningApplier pushes.
constexpr Rule kRules[] = {
    {"aiming/aimingSpeed_per_screen", TuningMoment::Now},
    {"aiming/rotateSpeed_deg_per_screen", TuningMoment::Now},
    {"aiming/keyDragSpeed_screens_per_s", TuningMoment::Now},
    {"aiming/enemyAimSpeed_per_frame", TuningMoment::Now},
    {"aiming/enemyAimingSpeed", TuningMoment::Now},
    {"aiming/probeSamples", TuningMoment::Now},
    {"aiming/multiplayer", TuningMoment::NextLeap},
    {"aiming/maxZ", TuningMoment::NextLeap},
    {"aiming/sweepEndFrames", TuningMoment::NextLeap},
    {"aiming/safePower", TuningMoment::NextLeap},
    {"aiming/", TuningMoment::NextLevel},  // the probe's depth; the opponents' delay and skill (levels override)
    {"ragdoll/maxVelocity_mps", TuningMoment::Now},
    {"ragdoll/flexability_Nm_per_rad", TuningMoment::NextLeap},
    {"ragdoll/shoulderFlexability_Nm_per_rad", TuningMoment::NextLeap},
    {"ragdoll/mass_kg", TuningMoment::NextLeap},
    {"ragdoll/creep", TuningMoment::NextLeap},
    {"ragdoll/longestLeap_s", TuningMoment::NextLeap},
    {"ragdoll/", TuningMoment::NextLevel},  // the follow distance and the standing springs
    {"rules/landing/", TuningMoment::NextLeap},
    {"rules/", TuningMoment::Now},
    {"camera/lookAhead_m", TuningMoment::NextStart},
    {"camera/endLookNearer_m", TuningMoment::NextStart},
    {"camera/", TuningMoment::Now},
    {"effects/injuryOpacity", TuningMoment::Now},
    {"effects/racer/", TuningMoment::NextLevel},
    {"effects/", TuningMoment::NextStart},  // the injury border
    {"environment/tower", TuningMoment::NextLevel},
    {"environment/maxTowers", TuningMoment::NextLevel},
    {"environment/moteMargin_m", TuningMoment::NextLevel},
    {"environment/moteHeight_m", TuningMoment::NextLevel},
};

}  // namespace

std::string_view TuningMomentName(TuningMoment moment) {
    switch (moment) {
        case TuningMoment::Now: return "now";
        case TuningMoment::NextLeap: return "next leap";
        case TuningMoment::NextLevel: return "next level";
        case TuningMoment::NextStart: return "restart";
    }
    return "restart";
}

TuningMoment TuningMomentOf(std::string_view path) {
    for (const Rule& rule : kRules)
        if (path.starts_with(rule.prefix)) return rule.moment;
    return TuningMoment::NextStart;  // the dice and the motes' own look, and anything new
}
