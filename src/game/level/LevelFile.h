#pragma once
// A level file (JSON) parsed and checked into plain data.
//
// Format 1, the top-level object:
//   "format": 1
//   "name": string (1 to 64 characters)
//   "startIndex": integer, the number of the first tile (default 1)
//   "pieces": array of placed pieces, each
//       "template": one of the built-in piece templates (TileTrack, Ground, Turn)
//       "parent": "StartTrack", "Track" or "FinishTrack": the group the piece is placed under
//       "position": [x, y, z]; "scale": [x, y, z] (default 1); "rotation": Euler degrees [x, y, z] (default 0),
//           applied z, then x, then y, as the engine does
//       "groundIndex": integer, the piece's place along the track, unique within the level
//       "tiles": TileTrack only, [{ "type": "Normal" | "PositiveTeleport" | "NegativeTeleport", "number": n }];
//           teleport numbers are required (positive for PositiveTeleport, negative for NegativeTeleport)
//       "trackScale": width, thickness, length of the surface box; "tilesParentPosition": where the row of tiles
//           starts, in the piece's space; "trackLength": length the tiles share (TileTrack, default trackScale z)
//       "turn": Turn only, { "direction": "Left" | "Right", "end": [x, y, z] in the piece's space }
//   "targetHolders": [{ "position", "rotation", "targets": [[x, y, z] in the holder's space, ...] }]
//   "finish": { "position", "rotation", "size": [x, y, z], "chairPoint": { "position", "rotation" } }
//   "racers": { "player": { "position", "rotation" }, "opponents": [{ "position", "rotation" }, ...] }
//   "cameras": { "playerFollow": { "position", "rotation" }, "winCameraFollow": { "position", "rotation" } }
//   "opponents": optional, how hard this level's opponents race: { "delayAfterStop_s": seconds from coming to rest
//       to their next charge (0 to 10), "smartPercentage_pct": the share of their charges aimed to win (0 to 100) };
//       either left out keeps the tuning file's value
// Positions and rotations without a parent are in world space. Errors besides wrong types and out-of-range numbers:
// unknown keys, a key given twice in one object, unknown template names, a groundIndex used twice, teleport chains
// that never end on a normal tile, a level without tiles, a missing finish or chair point, and anything placed
// beyond the level area (see LevelAreaCheck.h).
//
// Every error is one line "FILE: PATH: reason", PATH a JSON pointer into the file ("/" for the whole file).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "subsystems/race/board/TileData.h"
#include "subsystems/race/board/TurnDirection.h"

struct PieceTemplate;

inline constexpr int kLevelFormatVersion = 1;
// Level files are small; anything bigger is refused before parsing.
inline constexpr std::uintmax_t kMaxLevelFileBytes = 4u << 20;

// Where an object stands: a position and Euler angles in degrees.
struct LevelPlacement {
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 eulerAngles{0, 0, 0};
};

struct LevelPiece {
    std::string templateName;
    const PieceTemplate* pieceTemplate = nullptr;
    std::string parentName;
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
    engine::Vector3 eulerAngles{0, 0, 0};
    int32_t groundIndex = 0;
    std::vector<TileData> tiles;
    engine::Vector3 trackScale{1, 1, 1};
    engine::Vector3 tilesParentPosition{0, 0, 0};
    float trackLength = 0;
    TurnDirection turn = TurnDirection::Left;  // Turn pieces
    engine::Vector3 turnEnd{0, 0, 0};          // Turn pieces, in the piece's space
};

struct LevelTargetHolder {
    LevelPlacement placement;
    std::vector<engine::Vector3> targets;  // in the holder's space
};

struct LevelFinish {
    LevelPlacement placement;
    engine::Vector3 size{1, 1, 1};
    LevelPlacement chairPoint;
};

// How hard a level's opponents race; an unset value is the tuning file's.
struct LevelOpponents {
    std::optional<float> delayAfterStop;   // s
    std::optional<float> smartPercentage;  // %
};

struct LevelFile {
    int format = kLevelFormatVersion;
    std::string name;
    int32_t startIndex = 1;
    std::vector<LevelPiece> pieces;
    std::vector<LevelTargetHolder> targetHolders;
    LevelFinish finish;
    LevelPlacement player;
    std::vector<LevelPlacement> opponents;
    LevelPlacement playerFollow;
    LevelPlacement winCameraFollow;
    LevelOpponents opponentSkill;

    size_t TileCount() const;
};

struct LevelLoadResult {
    std::optional<LevelFile> level;  // set only when there are no errors
    std::vector<std::string> errors;
    bool ok() const { return level.has_value(); }
};

// The group names a piece's "parent" may take.
inline constexpr std::string_view kPieceParents[] = {"StartTrack", "Track", "FinishTrack"};

// `fileName` is only used in the error lines.
LevelLoadResult ParseLevelFile(std::string_view text, std::string_view fileName);
// Reads and parses a file; an unreadable or oversized file is one error line.
LevelLoadResult LoadLevelFile(const std::filesystem::path& path);

