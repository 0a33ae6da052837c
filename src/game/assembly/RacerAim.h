#pragma once
// A racer's aiming, on its root: the values that belong to this racer alone (its aim vector, the world launch
// velocity its probe publishes, what the arc would hit) and the tuned speeds its aiming reads, so that they live
// and die with the racer.
//
//   player:   InputManager -> drag -> AimingHandler -> aimVector -> TestTrajectory -> launchVelocity -> Projectile
//   opponent:                         AimingAI      -> aimVector -> TestTrajectory -> launchVelocity -> Projectile
//                                     AimingAI      <- hitObject <- TestTrajectory
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/assembly/RacerAssets.h"

class RacerAim : public engine::Component {
public:
    Korvane::Vector2Variable drag;  // used when the game gives no shared drag variable
    Korvane::Vector3Variable aimVector;
    Korvane::Vector3Variable launchVelocity;
    Korvane::ObjectVariable hitObject;
    Korvane::FloatVariable aimingSpeed;
    Korvane::FloatVariable rotateSpeed;
    Korvane::FloatVariable keyDragSpeed;
    Korvane::FloatVariable enemyAimSpeed;
    Korvane::FloatVariable enemyAimingSpeed;
    Korvane::FloatVariable enemyDelayAfterStop;
};

// Adds the racer's aiming to its root: the probe and its arc under the movable `body` (which the player's drag
// turns), the launch on the `hips` (the tuned launch factor times `bodyLaunchFactor`, what the body needs to fly
// the probe's arc), and the player's drag and aiming or an opponent's aiming, wired to the racer's channels and to
// the shared assets. The launch itself is the body's answer to the end of charge.
void AddRacerAiming(engine::GameObject& root, engine::GameObject& body, engine::GameObject& hips, float bodyLaunchFactor,
                    const RacerAssets& assets, bool isPlayer);
