/*
 * Builds the table that ties each key of the tuning file to the member it sets and the range it
 * accepts. Small helpers make one field each, the section functions gather fields and nested
 * groups in the shape of the file's objects, and TuningTable joins the sections. The fields hold
 * pointers into the caller's Tuning, so the table is only good while that record lives and stays
 * where it is.
 */
#include "game/tuning/TuningFields.h"

#include "game/tuning/Tuning.h"

namespace {

// Ranges wide enough for any tuning that still plays; they catch slips (a sign, a decimal point), not taste.
constexpr double kLongest = 60;       // s: no wait or move of the game lasts longer
constexpr double kFarthest = 1000;    // m
constexpr double kFastest = 1000;     // m/s
constexpr double kStiffest = 100000;  // N*m/rad, and N*m*s/rad for dampers

// `loOpen` leaves out the lower bound itself: mass_kg, with 0 to 100 and an open low end, refuses
// 0 but takes 0.001.
TuningField Number(std::string_view key, float& value, double lo, double hi, bool loOpen = false) {
    return {key, &value, lo, hi, loOpen};
}
// A wait or a duration; `loOpen` when it must last a while.
TuningField Time(std::string_view key, float& value, bool loOpen = false) {
    return Number(key, value, 0, kLongest, loOpen);
}
TuningField Share(std::string_view key, float& value) { return Number(key, value, 0, 1); }
// Every int32_t fits a double exactly, so the bounds lose nothing when they are widened.
TuningField Count(std::string_view key, int32_t& value, int32_t lo, int32_t hi) {
    return {key, &value, static_cast<double>(lo), static_cast<double>(hi)};
}
// One pair of bounds serves the whole vector; x, y and z cannot have different limits.
TuningField Vector(std::string_view key, engine::Vector3& value, double lo, double hi) {
    return {key, &value, lo, hi};
}

// The caller names the group, since seven joints share these two keys. The last braces are the
// nested groups, none here.
TuningGroup Joint(std::string_view key, JointTuning& joint) {
    return {key,
            {Number("spring_Nm_per_rad", joint.spring, 0, kStiffest),
             Number("damper_Nms_per_rad", joint.damper, 0, kStiffest)},
            {}};
}

// The count is a float in BurstTuning, hence Number and not Count. Gravity is signed and has no
// unit: a plain factor that may be negative. The lifetime must be above 0.
TuningGroup Burst(std::string_view key, BurstTuning& burst) {
    return {key,
            {Vector("shapeScale_m", burst.shapeScale, 0, 100), Number("count", burst.count, 0, 1000),
             Number("speed_mps", burst.speed, 0, 100), Time("lifetime_s", burst.lifetime, true),
             Number("size_m", burst.size, 0, 10), Number("gravity", burst.gravity, -10, 10)},
            {}};
}

// The limit on rotateSpeed, 36000 degrees, is 100 full turns per screen height of drag.
// enemySmartPercentage is in percent, not a share: 50 means half, and 0.5 only half of one
// percent. Fields with an open low end refuse 0, while rotateSpeed and keyDragSpeed may be 0.
TuningGroup Aiming(AimingTuning& a) {
    return {"aiming",
            {Number("aimingSpeed_per_screen", a.aimingSpeed, 0, 1000, true),
             Number("rotateSpeed_deg_per_screen", a.rotateSpeed, 0, 36000),
             Number("keyDragSpeed_screens_per_s", a.keyDragSpeed, 0, 100),
             Number("multiplayer", a.multiplayer, 0, 100, true), Count("probeSamples", a.probeSamples, 2, 1000),
             Number("probeDepth_m", a.probeDepth, 0, 10),
             Number("enemyAimSpeed_per_frame", a.enemyAimSpeed, 0, 100, true),
             Number("enemyAimingSpeed", a.enemyAimingSpeed, 0, 100, true),
             Time("enemyDelayAfterStop_s", a.enemyDelayAfterStop),
             Number("enemySmartPercentage_pct", a.enemySmartPercentage, 0, 100),
             Number("maxZ", a.maxZ, 0, 100, true), Count("sweepEndFrames", a.sweepEndFrames, 1, 100000),
             Number("safePower", a.safePower, 0, 100)},
            {}};
}

// The keys repeat the member names letter for letter, flexability included; another spelling here
// would no longer match the key in an existing tuning file. mass and longestLeap must be above 0,
// but creepTime may be 0.
TuningGroup Ragdoll(RagdollTuning& r) {
    return {"ragdoll",
            {Number("flexability_Nm_per_rad", r.flexability, 0, kStiffest),
             Number("shoulderFlexability_Nm_per_rad", r.shoulderFlexability, 0, kStiffest),
             Number("mass_kg", r.mass, 0, 100, true), Number("zOriginal_m", r.zOriginal, -100, 100),
             Number("maxVelocity_mps", r.maxVelocity, 0, kFastest, true),
             Number("creepSpeed_mps", r.creepSpeed, 0, 100), Time("creepTime_s", r.creepTime),
             Time("longestLeap_s", r.longestLeap, true)},
            {Joint("hips", r.hips), Joint("spine", r.spine), Joint("head", r.head), Joint("upperArm", r.upperArm),
             Joint("lowerArm", r.lowerArm), Joint("upperLeg", r.upperLeg), Joint("lowerLeg", r.lowerLeg)}};
}

// `l` has to be a reference: the fields keep addresses, and those of a local copy would dangle
// once this returns. The two tap times must be above 0, whereas the delays and landing times may
// be 0.
TuningGroup Rules(RulesTuning& r) {
    LandingTimings& l = r.landing;
    return {"rules",
            {Time("tapTime_s", r.tapTime, true), Time("timeBetweenTaps_s", r.timeBetweenTaps, true),
             Time("enemyTimeInTrap_s", r.enemyTimeInTrap), Time("winPanelDelay_s", r.winPanelDelay),
             Time("losePanelDelay_s", r.losePanelDelay)},
            {{"landing",
              {Time("playerTurnTime_s", l.playerTurnTime), Time("opponentTurnTime_s", l.opponentTurnTime),
               Time("turnMoveTime_s", l.turnMoveTime), Time("faceStandingTime_s", l.faceStandingTime),
               Time("teleportDelay_s", l.teleportDelay), Time("teleportMoveTime_s", l.teleportMoveTime),
               Time("ruleAgainAfterTeleport_s", l.ruleAgainAfterTeleport), Time("trapMoveTime_s", l.trapMoveTime),
               Time("releaseTime_s", l.releaseTime)},
              {}}}};
}

// Offsets and look distances are signed, so both bounds are given; a damping or blend time of 0 is
// accepted.
TuningGroup Camera(GameCameraSettings& c) {
    return {"camera",
            {Vector("followOffset_m", c.followOffset, -kFarthest, kFarthest),
             Number("lookAhead_m", c.lookAhead, -kFarthest, kFarthest),
             Time("followPositionDamping_s", c.followPositionDamping), Time("followAimDamping_s", c.followAimDamping),
             Vector("endOffset_m", c.endOffset, -kFarthest, kFarthest),
             Number("endLookNearer_m", c.endLookNearer, -kFarthest, kFarthest),
             Time("endPositionDamping_s", c.endPositionDamping), Time("endAimDamping_s", c.endAimDamping),
             Time("blendTime_s", c.blendTime)},
            {}};
}

// Groups nest as the file's objects do, so a jump burst's speed is found under effects, racer,
// jump, speed_mps. Widths ending in _screen are fractions of the screen's height and so are
// shares: 0.05 on a screen 960 pixels high is 48 pixels.
TuningGroup Effects(EffectsTuning& e) {
    RacerEffectsTuning& r = e.racer;
    InjuryBorderSettings& b = e.injuryBorder;
    return {"effects",
            {Share("injuryOpacity", e.injuryOpacity)},
            {{"racer",
              {Time("life_s", r.life, true)},
              {Burst("jump", r.jump), Burst("landing", r.landing), Burst("minus", r.minus), Burst("plus", r.plus)}},
             {"injuryBorder",
              {Share("width_screen", b.width), Number("timescale_per_s", b.timescale, 0, 100),
               Share("minOpacity", b.minOpacity), Share("maxOpacity", b.maxOpacity),
               Share("blurWidth_screen", b.blurWidth), Share("blurOpacity", b.blurOpacity),
               Time("flashTime_s", b.flashTime)},
              {}}}};
}

// Densities are per square metre: 0.01 means one tower for every 100 square metres. The tower
// limits may be 0, but a die's size and the motes' cycle must be above 0. The two heights are
// signed, the margins are not.
TuningGroup Environment(GameEnvironmentSettings& e) {
    return {"environment",
            {Number("towerMargin_m", e.towerMargin, 0, kFarthest),
             Number("towerDensity_per_m2", e.towerDensity, 0, 1), Count("maxTowers", e.maxTowers, 0, 100000),
             Number("towerHeight_m", e.towerHeight, -kFarthest, kFarthest),
             Count("dicePerTower", e.dicePerTower, 0, 100), Number("dieSize_m", e.dieSize, 0, 100, true),
             Number("moteMargin_m", e.moteMargin, 0, kFarthest), Number("moteDensity_per_m2", e.moteDensity, 0, 10),
             Time("motesCycle_s", e.motesCycle, true), Number("moteHeight_m", e.moteHeight, -kFarthest, kFarthest),
             Number("moteSpeed_mps", e.moteSpeed, 0, 100), Number("moteSize_m", e.moteSize, 0, 100)},
            {}};
}

}  // namespace

// Takes the record by reference because the fields point into it. A new section of Tuning needs
// its own group in this list, or its values get no key.
TuningGroup TuningTable(Tuning& tuning) {
    return {"",
            {},
            {Aiming(tuning.aiming), Ragdoll(tuning.ragdoll), Rules(tuning.rules), Camera(tuning.camera),
             Effects(tuning.effects), Environment(tuning.environment)}};
}
