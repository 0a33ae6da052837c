/*
 * Places the drawings by one frame taken from the racer's position and facing at the moment of the
 * call. BuildLevelDrawings finds the racer and the target tile, then adds the controller under the
 * racer, the fixed arc and aimed path under a root in the level, and the simulated path with its
 * obstacles in the other scene. The two paths share AddPath and need the tile; the controller and
 * the arc do without it. The racer's channels start and end the controller's drawing.
 */
#include "game/drawings/LevelDrawings.h"

#include <vector>

#include "common/PingPongMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerAim.h"
#include "game/assembly/RacerChannels.h"
#include "game/drawings/DrawingParts.h"
#include "game/level/LevelLayers.h"
#include "subsystems/aiming/PlayerTrajectory.h"
#include "subsystems/aiming/Projection.h"
#include "subsystems/aiming/Trajectory.h"
#include "subsystems/aiming/TrajectoryController.h"

namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr engine::Color kControllerColour{0.2f, 0.95f, 1.0f, 1};
constexpr engine::Color kArcColour{1.0f, 0.55f, 0.85f, 0.8f};
constexpr engine::Color kAimedColour{0.75f, 0.35f, 1.0f, 1};
constexpr engine::Color kSimulatedColour{0.3f, 1.0f, 0.35f, 1};

// m along the track from the racer's start: the drawings stand a few tiles ahead, where the camera looks once the
// race is under way, and the aimed path's tile is the one nearest kTargetAhead.
constexpr float kAhead = 8;
// Measured from the racer's start, as kAhead is, so the target lies 15 - 8 = 7 m beyond the
// simulated path's start and 6 m beyond the aimed one's.
constexpr float kTargetAhead = 15;
constexpr float kSide = 2.4f;  // m to either side of the racer: off the 3 m track
constexpr float kControllerFloor = -2;  // m: the second probe's arcs that meet nothing end this low

// Places in the racer's frame at the level's start: `side` to its right, `up`, `ahead` along its facing.
struct StartFrame {
    Vector3 origin, right, forward;
    // Height follows the world's up, not the racer's. For a racer at the origin facing along z
    // with x to its right, At(-2.4, 0.1, 9) gives (-2.4, 0.1, 9): a negative side is the left.
    Vector3 At(float side, float up, float ahead) const {
        return origin + right * side + engine::Vec3::up * up + forward * ahead;
    }
};

// Looks at the level's direct children only and takes the first that has both the tag and
// RacerChannels. AddController relies on the second condition: it uses the channels without a null
// check.
GameObject* FindPlayer(const GameObject& level) {
    for (Transform* child : level.transform()->children())
        if (child->gameObject()->CompareTag("Player") && child->gameObject()->GetComponent<RacerChannels>())
            return child->gameObject();
    return nullptr;
}

// The tag search covers the whole scene, so tiles outside this level are dropped before distances
// are compared. Gives null when the level has no tile.
Transform* TileNear(const GameObject& level, Vector3 point) {
    std::vector<GameObject*> tiles;
    level.scene().FindGameObjectsWithTag("Tile", tiles);
    Transform* nearest = nullptr;
    float best = 0;
    for (GameObject* tile : tiles) {
        if (!tile->transform()->IsChildOf(level.transform())) continue;
        const float d = glm::length(tile->transform()->position() - point);
        // The first tile is taken whatever its distance, so the starting 0 in `best` is never
        // compared. Ties keep the earlier tile: distances 9, 4, 4 choose the second.
        if (!nearest || d < best) nearest = tile->transform(), best = d;
    }
    return nearest;
}

GameObject* AddController(GameObject& player, Transform& root, const DrawingAssets& a) {
    Transform* probe = player.transform()->Find(RacerPaths::kTrajectory);
    // A racer without this child gets no controller; the caller still builds the other drawings.
    if (!probe) return nullptr;
    // Beside the racer's own probe: the same launch point, turned with the racer's body.
    GameObject* go = player.scene().CreateGameObject("TrajectoryController", probe);
    auto* controller = go->AddComponent<TrajectoryController>();
    controller->line = AddDrawingLine(*go, kControllerColour, 3);
    controller->body = go->transform();
    // This is the address of the racer's own aimVector, not a copy, so the RacerAim must stay
    // alive as long as the controller uses it. Without a RacerAim the field keeps its default.
    if (auto* aim = player.GetComponent<RacerAim>()) controller->initialVelocity = &aim->aimVector;
    controller->velocity = a.controllerVelocity;
    controller->currentTarget = a.controllerTarget;
    controller->yLimit = kControllerFloor;
    controller->canHit = kProbeLayerMask;
    controller->isGamePlayStarted = a.isGamePlayStarted;
    // The ring goes under the drawings' root, not under the probe, so the racer's body does not
    // carry it along.
    controller->sign = AddLandingRing(root, kControllerColour)->transform();
    auto* channels = player.GetComponent<RacerChannels>();
    channels->startCharge.AddListener(controller, &TrajectoryController::StartTrajectory);
    channels->endCharge.AddListener(controller, &TrajectoryController::FinishTrajectory);
    // A cancelled charge ends the drawing just as a finished one does.
    channels->cancelCharge.AddListener(controller, &TrajectoryController::FinishTrajectory);
    return go;
}

void AddFixedArc(Transform& root, const StartFrame& at, const DrawingAssets& a) {
    engine::Scene& scene = root.gameObject()->scene();
    GameObject* anchor = scene.CreateGameObject("FixedArc", &root);
    // The anchor carries place and facing, so the arc below it can keep its points in local space
    // and still lie along the track.
    anchor->transform()->SetPositionAndRotation(at.At(-kSide, 0.1f, kAhead + 1), engine::LookRotation(at.forward));
    GameObject* go = scene.CreateGameObject("Arc", anchor->transform());
    engine::LineRenderer* line = AddDrawingLine(*go, kArcColour, 2);
    line->useWorldSpace = false;  // the arc's points are its own
    auto* arc = go->AddComponent<Trajectory>();
    arc->resolution = 12;
    arc->speed = 6;
    arc->angle = 50;
    arc->isTrajectoryVisible = true;
    arc->dotTemplate = MakeArcDot();
    arc->SetDeltaTransparency(a.dotStep);
    arc->SetMaxTransparency(a.dotFloor);
    arc->SetDotRadius(a.dotRadius);
}

// Makes what both paths have in common and leaves the start point unturned: each caller aims it
// afterwards. `start` is in world units, while `scene` must be the one `parent` belongs to.
PlayerTrajectory* AddPath(engine::Scene& scene, Transform* parent, const char* name, Vector3 start,
                          Transform* target, engine::Color colour, const DrawingAssets& a) {
    GameObject* go = scene.CreateGameObject(name, parent);
    GameObject* startPoint = scene.CreateGameObject("Start", go->transform());
    startPoint->transform()->SetPosition(start);
    auto* path = go->AddComponent<PlayerTrajectory>();
    path->ball = MakeTestBall();
    path->startPoint = startPoint->transform();
    path->target = target;
    path->power = a.power;
    path->line = AddDrawingLine(*go, colour, 3);
    path->height = 1.5f;
    // The path's mask takes in the track and the drawings' own layer, where the obstacles sit;
    // with the track alone it would leave them out.
    path->layerMask = engine::LayerMask{kTrackLayerMask.value | kDrawingsLayerMask.value};
    return path;
}

// Returns the root of what it made in `scene`.
GameObject* AddSimulatedPath(engine::Scene& scene, const StartFrame& at, Transform* target, const DrawingAssets& a) {
    GameObject* aside = scene.CreateGameObject("TrajectoryDrawings");
    GameObject* obstacles = scene.CreateGameObject("Obstacles", aside->transform());
    Transform& o = *obstacles->transform();
    // The ledge's centre is 11 m ahead and its length 5, so for a racer facing along z it runs
    // from 8.5 to 13.5 m, where the wall stands. Its top is at -0.8 + 0.15 = -0.65, below the
    // throw's start at 0.6.
    AddObstacle(o, "Ledge", at.At(kSide, -0.8f, kAhead + 3), {1.4f, 0.3f, 5});
    AddObstacle(o, "Wall", at.At(kSide, 0.4f, kAhead + 5.5f), {1.4f, 2.8f, 0.3f});
    GameObject* block = AddObstacle(o, "Block", at.At(kSide, 0.9f, kAhead + 2.6f), {0.8f, 0.4f, 0.8f});
    block->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);  // moved by its mover; its copy follows it
    auto* bob = block->AddComponent<PingPongMover>();
    bob->speed = 0.4f;
    bob->magnitude = 1.2f;

    PlayerTrajectory* path =
        AddPath(scene, aside->transform(), "SimulatedPath", at.At(kSide, 0.6f, kAhead), target, kSimulatedColour, a);
    // Adding 0.8 of up to a level facing of length 1 tilts the throw by atan(0.8), about 39
    // degrees above the horizontal.
    path->startPoint->SetRotation(engine::LookRotation(at.forward + engine::Vec3::up * 0.8f));
    auto* projection = path->gameObject()->AddComponent<Projection>();
    projection->_line = path->line;
    projection->_maxPhysicsFrameIterations = 90;
    // The projection gets the parent, not the single obstacles, so an obstacle meant for the
    // simulation has to be put under it.
    projection->_obstaclesParent = obstacles->transform();
    path->_projection = projection;
    path->useProjectile = true;
    return aside;
}
}  // namespace

LevelDrawings BuildLevelDrawings(GameObject& level, engine::Scene& aside, const DrawingAssets& a) {
    GameObject* player = FindPlayer(level);
    // Stops before anything is created, so an empty result leaves both scenes as they were.
    if (!player) return {};
    engine::Scene& scene = level.scene();
    SeparateDrawingsLayer(engine::PhysicsWorld::Of(scene));
    const Transform& start = *player->transform();
    const StartFrame at{start.position(), start.right(), start.forward()};
    GameObject* root = scene.CreateGameObject("TrajectoryDrawings", level.transform());
    Transform* tile = TileNear(level, at.At(0, 0, kTargetAhead));

    LevelDrawings built{root, AddController(*player, *root->transform(), a), nullptr};
    AddFixedArc(*root->transform(), at, a);
    // Without a tile neither path is made and `aside` stays null, though the root, the arc and
    // perhaps the controller exist. Callers must check each member by itself.
    if (tile) {
        PlayerTrajectory* aimed = AddPath(scene, root->transform(), "AimedPath", at.At(-kSide + 0.5f, 0.6f, kAhead + 1),
                                          tile, kAimedColour, a);
        // Aims at a point 3 m above the tile's position rather than at the tile, so that the throw
        // starts upwards.
        aimed->startPoint->LookAt(tile->position() + engine::Vec3::up * 3.0f);
        // The target is the race's tile, read for its height only: a reference across scenes is a weak one.
        built.aside = AddSimulatedPath(aside, at, tile, a);
    }
    return built;
}
