/*
 * A component without per-frame work that copies one shared switch to the level's tiles. Both the
 * level-loaded channel and the switch call the same Apply, which reads the switch afresh, so
 * either event alone brings the tiles up to date.
 */
#include "game/ColourBlindTiles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/board/TileController.h"

namespace {

class ColourBlindTileLook : public engine::Component {
public:
    const LevelData* levelData = nullptr;
    const Korvane::BoolVariable* colourBlindTiles = nullptr;

    void Apply() {
        const bool safe = colourBlindTiles->Value();
        // Entries whose object is gone, or that have no TileController, are passed over.
        for (const engine::Ref<engine::GameObject>& ref : levelData->allSortedTiles)
            if (engine::GameObject* tile = ref.Get())
                if (auto* look = tile->GetComponent<TileController>()) look->SetSafeColours(safe);
    }
};

}  // namespace

engine::Component* AddColourBlindTiles(engine::Scene& scene, const ColourBlindTilesAssets& assets) {
    auto* look = scene.CreateGameObject("ColourBlindTiles")->AddComponent<ColourBlindTileLook>();
    // Set before the listeners are attached, because Apply uses both pointers unchecked.
    look->levelData = assets.levelData;
    look->colourBlindTiles = assets.colourBlindTiles;
    assets.onLevelLoaded->AddListener(look, &ColourBlindTileLook::Apply);
    assets.colourBlindTiles->AddListener(look, &ColourBlindTileLook::Apply);
    return look;
}
