#pragma once
// Every tuned value of the game in one record, read at start from assets/tuning.json (TuningFile.h). The default
// member values are the shipped file's, so that a game without the file plays the same; a test keeps the two equal.
//
// The file holds one object per section below, and an object per nested record. Its keys are the C++ field names,
// followed by the value's unit after an underscore when it has one:
//   _s seconds of game time        _m metres (world units)        _deg degrees             _mps metres per second
//   _kg kilograms                  _Nm_per_rad spring torque      _Nms_per_rad damper torque
//   _per_m2 per square metre       _pct percent                   _per_s per second        _per_frame per frame
//   _per_screen per screen height of drag                         _screen fractions of the screen's height
//   _screens_per_s screens of drag per second
// A key without a suffix is a plain number: a count, a ratio ("times" something) or a share from 0 to 1. Vectors
// are arrays [x, y, z]. TuningFields.cpp names every key with its accepted range.
#include "game/GameCamera.h"
#include "game/GameEffects.h"
#include "game/GameEnvironment.h"
#include "game/assembly/AimingTuning.h"
#include "game/assembly/RacerEffects.h"
#include "game/assembly/RagdollTuning.h"
#include "game/assembly/RulesTuning.h"

struct EffectsTuning {
    RacerEffectsTuning racer;
    InjuryBorderSettings injuryBorder;
    float injuryOpacity = 0.8f;  // how strongly the border shows while the player is hurt (0 to 1)
};

struct Tuning {
    AimingTuning aiming;
    RagdollTuning ragdoll;
    RulesTuning rules;
    GameCameraSettings camera;
    EffectsTuning effects;
    GameEnvironmentSettings environment;
};
