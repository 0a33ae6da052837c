#pragma once
// An opponent's aiming. Each charge draws a mode (a good jump in "win" mode, a bad one in "lose" mode), then sweeps
// the power p up from zero, one step per frame, while the racer's probe reports what the arc would hit; it releases
// as soon as that object suits the mode. The opponent never turns by itself; its next charge starts
// `enemyDelayAfterStop` seconds after it comes to rest.
//
// A sweep that runs its course without a release (at full power, or back at zero, with nothing that suits the mode
// under the arc) would hold the opponent for ever; after `sweepEndFrames` there it jumps anyway: to the middle of
// the last normal tile the probe showed during the sweep, or forward at `safePower` when it showed none.
#include "common/channels/ChannelRef.h"
#include "common/channels/SharedVariable.h"
#include "common/channels/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "subsystems/aiming/AimingStates.h"

class TileManager;

class AimingAI : public engine::Component {
public:
    Korvane::ChannelRef startCharge;
    Korvane::ChannelRef endCharge;
    Korvane::Vector3ValueRef initialVelocity;  // out: the aim vector (0, |p|, p)
    Korvane::Vector3ValueRef inputDirection;   // the sweep: its y is the negated power step
    engine::Ref<engine::Transform> aimingStartPoint;  // scene data; not used
    Korvane::FloatVariable* aimingSpeed = nullptr;    // multiplies the sweep step
    engine::Ref<engine::Transform> platformTransform;  // scene data; not used
    AimingStates _aimingStates = AimingStates::StartCharge;
    Korvane::ObjectValueRef currentObject;  // in: the probe's hit object
    float enemySmartPercentage = 50.0f;     // % of charges run in win mode
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    Korvane::FloatVariable* enemyDelayAfterStop = nullptr;  // s from rest to the next charge
    Korvane::FloatVariable* enemyAimSpeed = nullptr;        // power step per frame, times aimingSpeed
    bool reachedEnd = false;  // finished the race: no more charges
    float maxZ = 7.0f;        // full power
    int sweepEndFrames = 45;  // frames at the end of a sweep before the fallback jump
    float safePower = 3.5f;   // the fallback jump's power when the sweep showed no normal tile

    void Start() override;
    void Update() override;

    void OnPlayerStop();
    void OnGamePlayStarted(bool started);
    void OnReachedEnd();

    float power() const { return _angleY; }
    bool winMode() const { return isWin; }
    bool sweepingBack() const { return waitForClosistNormal; }
    // Jumps made because a sweep found nothing to release on.
    int fallbackJumps() const { return fallbacks; }

private:
    void StartCharge();
    void ChangeRotation() {}  // an opponent never turns
    void Release();
    // The tile rules of the two modes: true means release, with `aim` already changed by the rule's offset.
    bool CheckForWin(const TileManager& tile, engine::Vector3& aim);
    bool CheckForLose(const TileManager& tile, engine::Vector3& aim);
    engine::Vector3 AimWithOffset(float offset) const;
    // Notes where normal tiles lie along the sweep and, once the sweep has stood at its end long enough, jumps.
    void WatchSweep(const engine::GameObject* target);

    float _angleX = 0;  // cleared at each charge start; not used otherwise
    float _angleY = 0;  // the power p
    bool isWin = false;
    bool waitForClosistNormal = false;  // sweeping back towards the closest normal tile
    engine::Ref<engine::GameObject> currentTurn;  // the turning piece of the last turn-triggered release
    int framesAtSweepEnd = 0;
    float normalRunStart = -1;  // power where the probe began showing the current normal tile; -1: not on one
    float bestPower = -1;       // middle of the last normal tile shown; -1: none this sweep
    int fallbacks = 0;
};
