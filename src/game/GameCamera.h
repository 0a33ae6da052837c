#pragma once
// The game's camera set-up: the real camera with its brain and fitted field of view, the follow and end-of-game
// virtual cameras, the camera manager, the aim-following set-up and the shake, wired to the game's channels.
//
//   GameCamera camera = BuildGameCamera(scene, {a.onLevelLoaded, a.OnLevelWin, a.OnLevelFail});
//
// At each level load the manager attaches the follow camera to the level's "PlayerFollow" point and the end camera
// to "WinCameraFollow", the follow point is carried along with the player's hip, and the player's racer channels
// are hooked up: start-charge starts the aim following,
// end-charge and cancel stop it, failDown detaches the follow camera, and each rest of the racer turns the view to
// its heading (so the view turns with the track after a turning piece). The follow camera looks a little ahead of
// the racer along that heading, so that the track's end shows from the start. The level's end (won or lost) hands
// the view to the end camera, which stands ahead of the win point (turned with it) and looks back at the winner's
// spot by the chair, with the gate behind it. The reduced-motion switch stops a shake under way and keeps new ones
// from starting.
#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Component;
class CameraBrain;
class NoiseChannel;
class Scene;
class Transform;
class VirtualCamera;
}  // namespace engine
class CameraManager;
class FollowCameraHandler;
class ShakeManager;

struct GameCameraAssets {
    Korvane::VoidChannel* onLevelLoaded = nullptr;  // required
    Korvane::VoidChannel* OnLevelWin = nullptr;     // the end camera takes over (either may be left out)
    Korvane::VoidChannel* OnLevelFail = nullptr;
    Korvane::BoolVariable* reducedMotion = nullptr;  // while on, no shake; may be left out
};

// How the cameras frame the race; distances in world units, times in seconds.
struct GameCameraSettings {
    engine::Vector3 followOffset{0, 8, -8};  // follow camera from the player's follow point
    float lookAhead = 4.6f;  // the follow camera looks this far ahead of the follow point, along the racer's heading
    float followPositionDamping = 0.6f;
    float followAimDamping = 0.3f;
    engine::Vector3 endOffset{1.2f, 1.8f, 7.5f};  // end camera from the level's win camera point, in its axes
    float endLookNearer = 2.2f;  // the end camera looks at the ground this far in front of the winner's spot
    float endPositionDamping = 0.8f;
    float endAimDamping = 0.4f;
    float blendTime = 1;  // from one camera to the next
    // Move the level's "PlayerFollow" point with the player's hip (levels place it once, at the start).
    bool carryFollowPoint = true;
};

struct GameCamera {
    engine::Camera* camera = nullptr;  // tagged "MainCamera"
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* follow = nullptr;
    engine::VirtualCamera* gameEnd = nullptr;
    CameraManager* manager = nullptr;
    // Its object sits at the origin and turns the follow camera's offset; its `aimTransform` (a root object
    // "Aim Point", put back at the origin when a charge ends) is the point to face while aiming.
    FollowCameraHandler* aim = nullptr;
    engine::NoiseChannel* noise = nullptr;  // on the follow camera, quiet until a shake
    ShakeManager* shake = nullptr;           // StartShake(&asset) from the effects that want one
    engine::Component* carrier = nullptr;    // moves the follow point with the player (null when not asked)
};

GameCamera BuildGameCamera(engine::Scene& scene, const GameCameraAssets& assets,
                           const GameCameraSettings& settings = {});
