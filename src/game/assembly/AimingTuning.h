#pragma once
// The tuned values of the racers' aiming, with their units. The game scene fills them from the tuning file.
#include <cstdint>

struct AimingTuning {
    // The player's drag, in screen fractions per frame.
    float aimingSpeed = 10.0f;   // power per unit of vertical drag: a tenth of the screen up adds one
    float rotateSpeed = 150.0f;  // degrees of yaw per unit of horizontal drag
    // The keys and the left stick drag like a finger sliding this fast (screens per second, axis all the way).
    float keyDragSpeed = 0.3f;
    // The launch: world velocity (m/s) per unit of the probe's launch velocity.
    float multiplayer = 1.0f;
    int32_t probeSamples = 40;   // points of each racer's arc
    float probeDepth = 0.3f;  // m below the feet, so that the last sample of a full-power arc comes below a tile top
    // The opponents.
    float enemyAimSpeed = 0.1f;       // power per frame
    float enemyAimingSpeed = 1.0f;    // multiplies enemyAimSpeed
    float enemyDelayAfterStop = 0.5f; // s from coming to rest to the next charge
    float enemySmartPercentage = 50.0f;  // % of jumps aimed to win
    float maxZ = 7.0f;                // full power
    // A sweep that finds nothing to release on still jumps after this many frames at its end, at the middle of
    // the last normal tile it showed or else at the safe power.
    int32_t sweepEndFrames = 45;
    float safePower = 3.5f;
};
