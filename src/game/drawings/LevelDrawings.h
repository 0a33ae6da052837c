#pragma once
// The five trajectory drawings placed round the player's racer of a level, for a developer to look at:
//
//   <level>
//     TrajectoryDrawings
//       Sign                the controller's landing ring
//       FixedArc/Arc        Trajectory: a fixed lob with fading dots, on the racer's left
//       AimedPath           PlayerTrajectory: the computed path from the left onto a tile ahead
//     <Player>/Ragdoll/Trajectory/TrajectoryController   the second probe beside the racer's own, on its channels
//   <aside scene>
//     SimulatedPath         PlayerTrajectory + Projection: a simulated throw on the right, among the Obstacles
//     Obstacles             a ledge, a wall and a block that bobs; mirrored into the simulation scene
//
// The obstacles stand in a scene of their own, with its own physics: colliders in the race's world, even ones that
// meet nothing there, would change the order of its contacts and so the race's numbers. The test ball the
// simulated path throws flies there too; the aimed path's flies in the race's world, on a layer that meets nothing
// of the race. Space throws a test ball from each path's start. Everything is built active; the caller hides it.
#include "common/channels/SharedVariable.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The shared values the drawings read and write.
struct DrawingAssets {
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    Korvane::Vector3Variable* controllerVelocity = nullptr;  // what the second probe publishes
    Korvane::ObjectVariable* controllerTarget = nullptr;
    Korvane::FloatVariable* power = nullptr;  // N*s: the test throws' impulse
    Korvane::FloatVariable* dotStep = nullptr;
    Korvane::FloatVariable* dotFloor = nullptr;
    Korvane::FloatVariable* dotRadius = nullptr;  // m
};

struct LevelDrawings {
    engine::Ref<engine::GameObject> root;        // under the level
    engine::Ref<engine::GameObject> controller;  // under the player's racer
    engine::Ref<engine::GameObject> aside;       // a root of the aside scene; goes when the caller says
};

// Empty when the level has no player's racer.
LevelDrawings BuildLevelDrawings(engine::GameObject& level, engine::Scene& aside, const DrawingAssets& assets);
