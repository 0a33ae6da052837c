#pragma once
// Puts the colour-blind-safe look (race/board/SafeTileLook.h) on the running level's tiles, and takes it off, as the
// player's switch says:
//
//   AddColourBlindTiles(scene, {a.onLevelLoaded, a.levelData, interface->ColourBlindTiles});
//
// Each level load (attached after the level's TilesHandler, which orders the track) and each change of the switch
// restyle every tile of the level at once; a tile holding a trap shows it from then on.
#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine
class LevelData;

struct ColourBlindTilesAssets {
    Korvane::VoidChannel* onLevelLoaded = nullptr;  // required
    LevelData* levelData = nullptr;                 // required: the level's tiles in track order
    Korvane::BoolVariable* colourBlindTiles = nullptr;  // required
};

engine::Component* AddColourBlindTiles(engine::Scene& scene, const ColourBlindTilesAssets& assets);
