// The player's arc as it reads: its colour says what the leap reaches, a ring lies where it lands and a tile it
// lands on is tinted until the aim leaves it. The real probe runs against the real Bullet world.
#include "game/assembly/ArcSight.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ShaderNames.h"
#include "game/level/LevelLayers.h"
#include "subsystems/aiming/TestTrajectory.h"
#include "subsystems/race/board/TileController.h"
#include "subsystems/race/board/TileManager.h"
#include "support/CountedAllocations.h"
#include "support/Live.h"
#include "support/ProbeRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using test_support::Live;

struct LandingCase {
    const char* what;
    const char* tag;  // null: nothing in the arc's way
    std::optional<TileType> tile;
    ArcLanding expected;
    friend void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.what; }
};

class ArcSightTest : public ::testing::TestWithParam<LandingCase> {
protected:
    ArcSightTest() {
        sight = AddArcSight(*line->gameObject(), *probe, *line);
        aim.SetValue({0, 4, 4});  // comes back to the launch height about 3.3 units ahead
    }

    // What the arc meets: a box across its way, tagged as the case asks, a tile with its record and surface.
    GameObject* Obstacle(const LandingCase& c) {
        if (!c.tag) return nullptr;
        GameObject* go = scene.CreateGameObject(c.tag);
        go->SetTag(c.tag);
        go->SetLayer(kTrackLayer);
        go->transform()->SetPosition({0, 0, 2.6f});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({3, 1, 2});  // its top 0.5 above the launch point
        if (c.tile) {
            go->AddComponent<TileManager>()->myData.tileType = *c.tile;
            GameObject* surface = scene.CreateGameObject("Surface", go->transform());
            surface->transform()->SetLocalPosition({0, 0.45f, 0});
            surface->transform()->SetLocalScale({2.8f, 0.1f, 1.8f});
            auto* mesh = surface->AddComponent<engine::MeshRenderer>();
            mesh->mesh = engine::Meshes::Box();
            auto* label = go->AddComponent<TileController>();
            label->Type = *c.tile;
            label->Mesh = mesh;
            label->UpdateTileStyle();
        }
        return go;
    }

    static engine::Color Background(const engine::MeshRenderer& surface) {
        engine::MaterialPropertyBlock block;
        surface.GetPropertyBlock(block);
        return block.GetColor(engine::ShaderProps::kBackground);
    }
    void Step() { engine.Tick(0.02f); }

    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    test_support::ProbeRig rig{scene, kProbeLayerMask, "Trajectory"};
    Korvane::Vector3Variable& aim = rig.aim;
    engine::LineRenderer* line = rig.line;
    TestTrajectory* probe = rig.probe;
    ArcSight* sight = nullptr;
};

TEST_P(ArcSightTest, TheArcTakesTheColourOfWhatTheLeapReachesAndMarksWhereItLands) {
    const LandingCase& c = GetParam();
    GameObject* obstacle = Obstacle(c);
    probe->StartTrajectory();
    Step();
    EXPECT_EQ(sight->shownLanding(), c.expected);
    EXPECT_EQ(line->startColor, sight->palette.Of(c.expected));
    EXPECT_EQ(line->endColor, sight->palette.Of(c.expected));

    GameObject* marker = sight->marker.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(sight->markerShown(), obstacle != nullptr) << "a ring only where the arc lands";
    EXPECT_EQ(Live(sight->markerRing).enabled(), obstacle != nullptr);
    if (obstacle) {
        const engine::Transform& ring = *marker->transform();
        EXPECT_NEAR(ring.position().y, 0.5f, 0.05f) << "on the box's top";
        EXPECT_NEAR(glm::dot(ring.up(), probe->hitNormal()), 1, 1e-4f) << "turned to the surface";
    }

    const auto* label = obstacle ? obstacle->GetComponent<TileController>() : nullptr;
    EXPECT_EQ(sight->tintedTile(), label ? obstacle : nullptr);
    if (!label) return;
    const engine::MeshRenderer& surface = *label->Mesh;
    const engine::Color own = label->StyleOf(label->Type).background;
    EXPECT_NE(Background(surface), own) << "the tile the arc lands on is tinted";

    // The launch ends the aim: the ring goes and the tile gets its own colour back.
    probe->FinishTrajectory();
    Step();
    EXPECT_FALSE(sight->markerShown());
    EXPECT_FALSE(Live(sight->markerRing).enabled());
    EXPECT_EQ(sight->tintedTile(), nullptr);
    EXPECT_EQ(Background(surface), own);
}

INSTANTIATE_TEST_SUITE_P(
    Landings, ArcSightTest,
    ::testing::Values(LandingCase{"a normal tile", "Tile", TileType::Normal, ArcLanding::Tile},
                      LandingCase{"a tile sending forward", "Tile", TileType::PositiveTeleport, ArcLanding::PositiveTeleport},
                      LandingCase{"a tile sending back", "Tile", TileType::NegativeTeleport, ArcLanding::NegativeTeleport},
                      LandingCase{"plain ground", "Ground", std::nullopt, ArcLanding::Tile},
                      LandingCase{"a turning piece", "Turn", std::nullopt, ArcLanding::Tile},
                      LandingCase{"a target", "Target", std::nullopt, ArcLanding::Target},
                      LandingCase{"the finish", "EndTrack", std::nullopt, ArcLanding::Finish},
                      LandingCase{"nothing", nullptr, std::nullopt, ArcLanding::Nothing}));

TEST_F(ArcSightTest, AimingToAndFroAllocatesNothingFrameAfterFrame) {
#if !TILELEAP_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#else
    // Two tiles one behind the other: short aims land on the first, long ones on the second, longer ones beyond.
    Obstacle({"near", "Tile", TileType::Normal, ArcLanding::Tile});
    GameObject* far = Obstacle({"far", "Tile", TileType::PositiveTeleport, ArcLanding::PositiveTeleport});
    far->transform()->SetPosition({0, 0, 4.6f});
    engine::Camera* camera = scene.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 6, -6});
    camera->transform()->SetEulerAngles({35, 0, 0});
    camera->SetPixelSize(540, 960);
    engine::DrawList list;
    const float powers[] = {3.6f, 4.5f, 6.0f};  // the first tile, the second, past both
    auto frame = [&](int i) {
        const float p = powers[i / 10 % 3];
        aim.SetValue({0, p, p});
        engine.Tick(0.02f);
        list.Clear();
        line->CollectDraws(camera->BuildView(), list);
    };
    probe->StartTrajectory();
    for (int i = 0; i < 30; ++i) frame(i);  // every look once, so that every buffer has its size
    const long long before = counting::Allocations();
    for (int i = 0; i < 90; ++i) frame(i);
    EXPECT_EQ(counting::Allocations() - before, 0);
    EXPECT_EQ(sight->tintedTile(), nullptr) << "the last aims fly past both tiles";
#endif
}

TEST(ArcPalette, EveryKindOfLandingHasAColourOfItsOwn) {
    const ArcPalette palette;
    const ArcLanding kinds[] = {ArcLanding::Tile,   ArcLanding::PositiveTeleport, ArcLanding::NegativeTeleport,
                                ArcLanding::Target, ArcLanding::Finish,           ArcLanding::Nothing};
    for (ArcLanding a : kinds)
        for (ArcLanding b : kinds)
            if (a != b) {
                EXPECT_NE(palette.Of(a), palette.Of(b));
            }
}

}  // namespace
