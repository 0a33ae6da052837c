#pragma once
// The tuned values of the racer's ragdoll, with their units: the flight setting the body switches to at a launch,
// and the standing springs the scene gives each joint (restored at every stand-up). One record, so that the tuning
// file can fill it.
#include <cstdint>

struct JointTuning {
    float spring;  // N*m per radian: how hard the limb is pulled towards the animated pose while standing
    float damper;  // N*m per rad/s: near critical for the limb's inertia, so that the pose does not ring
};

struct RagdollTuning {
    // Flight.
    float flexability = 1.0f;          // N*m/rad, every joint's spring in the air: a loose, tumbling body
    float shoulderFlexability = 0.5f;  // N*m/rad, the shoulders' (arms flail a little more)
    float mass = 0.2f;                 // kg of every limb but the hips in the air (the hips keep 1)
    float zOriginal = 1.5f;            // m the follow target is held behind the hips

    // Standing springs, by joint.
    JointTuning hips{400.0f, 1.0f};   // the hips against the racer's facing: what keeps the body upright
    JointTuning spine{120.0f, 1.0f};
    JointTuning head{40.0f, 0.3f};
    JointTuning upperArm{30.0f, 0.2f};
    JointTuning lowerArm{15.0f, 0.1f};
    JointTuning upperLeg{120.0f, 0.5f};
    JointTuning lowerLeg{80.0f, 0.4f};

    // m/s the hips may move at: above the kick of the fastest launch (its speed times FlightMassRatio), far below
    // what a blown-up joint would give.
    float maxVelocity = 40.0f;

    // Settling a landed body that keeps creeping: the hips' speed under which it only creeps, for how long before it
    // is stopped, and the longest a leap may last before its landed body is stopped at any speed (the hand-over
    // follows a second later, inside the 5 s a leap may take).
    float creepSpeed = 0.3f;   // m/s
    float creepTime = 0.3f;    // s
    float longestLeap = 3.8f;  // s from the launch
};
