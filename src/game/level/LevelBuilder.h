#pragma once
// Turns a checked level file into a level template: Instantiate builds the whole level hierarchy.
//
//   <level name>
//     TilesHandler                 TilesHandler (startIndex, the shared track asset)
//     StartTrack, Track, FinishTrack
//       <Template> <groundIndex>   a piece: TileTrack (TilePlacer; TrackMesh "Ground"; Tiles/Tile i "Tile"),
//                                  Ground ("Ground"), Turn ("Turn", GroundHandler, child End)
//     Targets/TargetHolder i/Target j   TargetManager on the holder; "Target", first child TrapPoint
//     EndTrack                     the finish volume ("EndTrack"), its gate over it (FinishLook.h)
//     Chair/ChairPoint             ("ChairPoint"; late arrivals sit one unit along Chair's forward), the seat,
//                                  the winner's spot and crown
//     Racers/PlayerStart, Racers/OpponentStart i
//     Cameras/PlayerFollow, Cameras/WinCameraFollow ("PlayerFollow", "WinCameraFollow")
//
// Tiles, ground and turning pieces are on kTrackLayer with box colliders; targets are solid boxes and the finish a
// trigger box, both on the default layer. Meshes hang on scaled "Visual" children (drawn only by a real renderer). A piece's surface runs from its origin along its +z for the
// length of trackScale z, its top at the piece's height; its tiles share trackLength evenly, in file order.
#include <memory>

#include "engine/core/Prefab.h"
#include "game/level/LevelFile.h"
#include "subsystems/race/board/LevelBuilderData.h"

class LevelData;

// The level-building record of a piece: the template name stands where a template path would be.
LevelBuilderData ToBuilderData(const LevelPiece& piece);

// `levelData` is the shared track asset the level's TilesHandler fills; it must outlive the instances, as must
// `targetFx`, the break effect each target holder makes (none when null).
engine::Prefab MakeLevelPrefab(const LevelFile& level, LevelData* levelData, const engine::Prefab* targetFx = nullptr);

// Names of the objects the builder makes, for the game's scene data and for tests.
namespace LevelNames {
inline constexpr const char* kTilesHandler = "TilesHandler";
inline constexpr const char* kTrackMesh = "TrackMesh";
inline constexpr const char* kTiles = "Tiles";
inline constexpr const char* kEnd = "End";
inline constexpr const char* kTargets = "Targets";
inline constexpr const char* kTrapPoint = "TrapPoint";
inline constexpr const char* kFinish = "EndTrack";
inline constexpr const char* kChair = "Chair";
inline constexpr const char* kChairPoint = "ChairPoint";
inline constexpr const char* kRacers = "Racers";
inline constexpr const char* kPlayerStart = "PlayerStart";
inline constexpr const char* kOpponentStart = "OpponentStart";
inline constexpr const char* kCameras = "Cameras";
inline constexpr const char* kPlayerFollow = "PlayerFollow";
inline constexpr const char* kWinCameraFollow = "WinCameraFollow";
}  // namespace LevelNames
