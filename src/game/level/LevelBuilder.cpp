#include "game/level/LevelBuilder.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/ui/TextLabel.h"
#include "game/level/FinishLook.h"
#include "game/level/LevelLayers.h"
#include "game/level/PieceTemplates.h"
#include "game/level/SafeTileShapes.h"
#include "subsystems/race/board/GroundHandler.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/board/TileController.h"
#include "subsystems/race/board/TileManager.h"
#include "subsystems/race/board/TilePlacer.h"
#include "subsystems/race/board/TilesHandler.h"
#include "subsystems/race/rules/TargetManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kTileThickness = 0.1f;
constexpr float kTileGap = 0.08f;  // share of a tile's length left open between neighbours, for the look only
constexpr float kTargetSize = 0.6f;
constexpr float kNumberSize = 0.9f;  // height of the printed number, in track units
// The colour-blind-safe symbols, each side of the number: their centres' share of the tile's width from its middle,
// their size as a share of the tile's length, and their height over the face (under the number's, over the flash's).
constexpr float kSymbolOffset = 0.35f;
constexpr float kSymbolSize = 0.42f;
constexpr float kSymbolLift = 0.015f;

// Meshes and materials every instance of one level shares; per-tile looks go through property blocks and
// the overlay's own material copy.
struct LevelLook {
    std::shared_ptr<engine::Mesh> box = engine::Meshes::Box({1, 1, 1});
    std::shared_ptr<engine::Mesh> quad = engine::Meshes::Quad({1, 1});
    std::shared_ptr<engine::Material> tile = std::make_shared<engine::Material>(engine::Shaders::kTile, "Tile");
    std::shared_ptr<engine::Material> overlay =
        std::make_shared<engine::Material>(engine::Shaders::kOverlay, "TileLight");
    std::shared_ptr<engine::Material> ground = Lit("Ground", {0.85f, 0.8f, 0.7f, 1});
    std::shared_ptr<engine::Material> turn = Lit("Turn", {0.95f, 0.75f, 0.35f, 1});
    std::shared_ptr<engine::Material> target = Lit("Target", {0.9f, 0.25f, 0.3f, 1});
    std::shared_ptr<const SafeTileLook> safe = MakeSafeTileLook();

    LevelLook() {
        overlay->renderQueue = engine::RenderQueue::Transparent;
        overlay->SetFloat(engine::ShaderProps::kGlobalOpacity, 0);
    }
    static std::shared_ptr<engine::Material> Lit(const char* name, engine::Color color) {
        auto m = std::make_shared<engine::Material>(engine::Shaders::kLit, name);
        m->SetColorMain(color);
        return m;
    }
};

GameObject* Child(GameObject& parent, const std::string& name, Vector3 localPosition = {0, 0, 0}) {
    GameObject* go = parent.scene().CreateGameObject(name, parent.transform());
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

void Place(GameObject& go, const LevelPlacement& p) {
    go.transform()->SetLocalPosition(p.position);
    go.transform()->SetLocalEulerAngles(p.eulerAngles);
}

// A box drawn on a child scaled to `size`, so that the object itself stays unscaled for its collider.
engine::MeshRenderer* AddBoxVisual(GameObject& go, const LevelLook& look, const std::shared_ptr<engine::Material>& material,
                                   Vector3 size, Vector3 centre, const char* name = "Visual") {
    GameObject* visual = Child(go, name, centre);
    visual->transform()->SetLocalScale(size);
    auto* renderer = visual->AddComponent<engine::MeshRenderer>();
    renderer->mesh = look.box;
    renderer->SetSharedMaterial(material);
    return renderer;
}

void AddBox(GameObject& go, Vector3 size, Vector3 centre, bool trigger = false) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
    box->SetIsTrigger(trigger);
}

// The piece's surface: from the origin along +z, its top at the origin's height.
Vector3 SurfaceCentre(const LevelPiece& piece) { return {0, -piece.trackScale.y * 0.5f, piece.trackScale.z * 0.5f}; }

void BuildTile(GameObject& tilesParent, const LevelLook& look, const TileData& data, int index, float spacing,
               float width, float depth) {
    GameObject* tile = Child(tilesParent, "Tile " + std::to_string(index),
                             {0, 0, (static_cast<float>(index) + 0.5f) * spacing});
    tile->SetTag("Tile");
    tile->SetLayer(kTrackLayer);
    tile->AddComponent<TileManager>()->myData = data;
    // A slab on top of the piece's surface (the racers' downward rays meet the tile before the ground) that reaches
    // down through the piece: a trajectory probe starting a little under a racer's feet starts inside the tile it
    // stands on, so that its arc does not report that tile from below.
    const float height = kTileThickness + depth;
    AddBox(*tile, {width, height, spacing}, {0, kTileThickness - height * 0.5f, 0});

    const Vector3 shown{width * (1 - kTileGap), kTileThickness, spacing * (1 - kTileGap)};
    engine::MeshRenderer* surface =
        AddBoxVisual(*tile, look, look.tile, shown, {0, kTileThickness * 0.5f, 0}, "Surface");
    GameObject* light = Child(*tile, "Light", {0, kTileThickness + 0.01f, 0});
    light->transform()->SetLocalScale({shown.x, 1, shown.z});
    auto* overlay = light->AddComponent<engine::MeshRenderer>();
    overlay->mesh = look.quad;
    overlay->SetSharedMaterial(look.overlay);

    // The number lies flat on the tile, readable from above with its top towards the finish.
    GameObject* number = Child(*tile, "Number", {0, kTileThickness + 0.02f, 0});
    number->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* text = number->AddComponent<engine::TextLabel>();
    text->fontSize = kNumberSize;

    // The safe look's symbols, hidden until it is asked for.
    std::array<engine::MeshRenderer*, 2> symbols{};
    for (size_t side = 0; side < symbols.size(); ++side) {
        const float x = (side == 0 ? -1.0f : 1.0f) * kSymbolOffset * shown.x;
        GameObject* mark = Child(*tile, side == 0 ? "Symbol L" : "Symbol R", {x, kTileThickness + kSymbolLift, 0});
        const float size = kSymbolSize * shown.z;
        mark->transform()->SetLocalScale({size, 1, size});
        symbols[side] = mark->AddComponent<engine::MeshRenderer>();
        symbols[side]->mesh = look.safe->plus;
        symbols[side]->SetSharedMaterial(look.safe->lightInkMaterial);
        symbols[side]->SetEnabled(false);
    }

    // The label is added last so that it styles itself with its renderers in place.
    auto* label = tile->AddComponent<TileController>();
    label->TextNumber = text;
    label->Mesh = surface;
    label->Light = overlay;
    label->SafeLook = look.safe;
    label->Symbols = {symbols[0], symbols[1]};
    label->Type = data.tileType;
    label->Text = std::to_string(data.tileNumber);
}

void BuildPiece(GameObject& group, const LevelLook& look, const LevelPiece& piece) {
    GameObject* go = Child(group, piece.templateName + " " + std::to_string(piece.groundIndex), piece.position);
    go->transform()->SetLocalEulerAngles(piece.eulerAngles);
    go->transform()->SetLocalScale(piece.scale);
    const PieceKind kind = piece.pieceTemplate ? piece.pieceTemplate->kind : PieceKind::Ground;

    switch (kind) {
        case PieceKind::TileTrack: {
            GameObject* trackMesh = Child(*go, LevelNames::kTrackMesh);
            trackMesh->SetTag("Ground");
            trackMesh->SetLayer(kTrackLayer);
            AddBox(*trackMesh, piece.trackScale, SurfaceCentre(piece));
            AddBoxVisual(*trackMesh, look, look.ground, piece.trackScale, SurfaceCentre(piece));
            GameObject* tiles = Child(*go, LevelNames::kTiles, piece.tilesParentPosition);

            auto* placer = go->AddComponent<TilePlacer>();
            placer->groundIndex = piece.groundIndex;
            placer->NumberOfTiles = static_cast<int32_t>(piece.tiles.size());
            placer->length = piece.trackLength;
            placer->trackMesh = trackMesh->transform();
            placer->tilesParent = tiles->transform();

            const float spacing = piece.trackLength / static_cast<float>(piece.tiles.size());
            for (size_t i = 0; i < piece.tiles.size(); ++i)
                BuildTile(*tiles, look, piece.tiles[i], static_cast<int>(i), spacing, piece.trackScale.x,
                          piece.trackScale.y);
            break;
        }
        case PieceKind::Ground:
            go->SetTag("Ground");
            go->SetLayer(kTrackLayer);
            AddBox(*go, piece.trackScale, SurfaceCentre(piece));
            AddBoxVisual(*go, look, look.ground, piece.trackScale, SurfaceCentre(piece));
            break;
        case PieceKind::Turn: {
            go->SetTag("Turn");
            go->SetLayer(kTrackLayer);
            AddBox(*go, piece.trackScale, SurfaceCentre(piece));
            AddBoxVisual(*go, look, look.turn, piece.trackScale, SurfaceCentre(piece));
            GameObject* end = Child(*go, LevelNames::kEnd, piece.turnEnd);
            auto* handler = go->AddComponent<GroundHandler>();
            handler->turn = piece.turn;
            handler->End = end->transform();
            break;
        }
    }
}

void BuildTargets(GameObject& root, const LevelLook& look, const LevelFile& level, const engine::Prefab* targetFx) {
    GameObject* targets = Child(root, LevelNames::kTargets);
    for (size_t i = 0; i < level.targetHolders.size(); ++i) {
        const LevelTargetHolder& h = level.targetHolders[i];
        GameObject* holder = Child(*targets, "TargetHolder " + std::to_string(i));
        Place(*holder, h.placement);
        auto* manager = holder->AddComponent<TargetManager>();
        manager->layer = kTrackLayerMask;
        manager->fx = targetFx;
        for (size_t j = 0; j < h.targets.size(); ++j) {
            GameObject* target = Child(*holder, "Target " + std::to_string(j), h.targets[j]);
            target->SetTag("Target");
            target->SetLayer(kGoalLayer);
            // The first child marks where the break effect and the thrown trap start.
            Child(*target, LevelNames::kTrapPoint);
            // Solid, so that a racer's contact begins on it; off the track layer, so nobody stands on it.
            AddBox(*target, Vector3(kTargetSize), {0, 0, 0});
            AddBoxVisual(*target, look, look.target, Vector3(kTargetSize), {0, 0, 0});
        }
    }
}

void BuildLevel(GameObject& root, const LevelLook& look, const LevelFile& level, LevelData* levelData,
                const engine::Prefab* targetFx) {
    GameObject* handlerObject = Child(root, LevelNames::kTilesHandler);
    auto* handler = handlerObject->AddComponent<TilesHandler>();
    handler->startIndex = level.startIndex;
    handler->levelData = levelData;

    for (std::string_view groupName : kPieceParents) {
        GameObject* group = Child(root, std::string(groupName));
        for (const LevelPiece& piece : level.pieces)
            if (piece.parentName == groupName) BuildPiece(*group, look, piece);
    }

    BuildTargets(root, look, level, targetFx);

    GameObject* finish = Child(root, LevelNames::kFinish);
    finish->SetTag("EndTrack");
    finish->SetLayer(kGoalLayer);
    Place(*finish, level.finish.placement);
    AddBox(*finish, level.finish.size, {0, 0, 0}, true);
    BuildFinishGate(*finish, level.finish.size);

    GameObject* chair = Child(root, LevelNames::kChair);
    Place(*chair, level.finish.chairPoint);
    BuildWinnersChair(*chair);
    Child(*chair, LevelNames::kChairPoint)->SetTag("ChairPoint");

    GameObject* racers = Child(root, LevelNames::kRacers);
    Place(*Child(*racers, LevelNames::kPlayerStart), level.player);
    for (size_t i = 0; i < level.opponents.size(); ++i)
        Place(*Child(*racers, std::string(LevelNames::kOpponentStart) + " " + std::to_string(i)), level.opponents[i]);

    GameObject* cameras = Child(root, LevelNames::kCameras);
    GameObject* follow = Child(*cameras, LevelNames::kPlayerFollow);
    follow->SetTag("PlayerFollow");
    Place(*follow, level.playerFollow);
    GameObject* win = Child(*cameras, LevelNames::kWinCameraFollow);
    win->SetTag("WinCameraFollow");
    Place(*win, level.winCameraFollow);
}

}  // namespace

LevelBuilderData ToBuilderData(const LevelPiece& piece) {
    LevelBuilderData data;
    data.objectPath = piece.templateName;
    data.parentName = piece.parentName;
    data.position = piece.position;
    data.scale = piece.scale;
    data.rotation = engine::EulerToQuaternion(piece.eulerAngles);
    data.tileData = piece.tiles;
    data.trackScale = piece.trackScale;
    data.tilesParentPosition = piece.tilesParentPosition;
    data.trackLength = piece.trackLength;
    return data;
}

engine::Prefab MakeLevelPrefab(const LevelFile& level, LevelData* levelData, const engine::Prefab* targetFx) {
    engine::LayerMask::SetLayerName(kTrackLayer, kTrackLayerName);
    engine::LayerMask::SetLayerName(kGoalLayer, kGoalLayerName);
    auto file = std::make_shared<const LevelFile>(level);
    auto look = std::make_shared<const LevelLook>();
    return engine::Prefab{level.name, [file, look, levelData, targetFx](GameObject& root) {
                              BuildLevel(root, *look, *file, levelData, targetFx);
                          }};
}
