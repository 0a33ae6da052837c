// The levels the game ships: all valid, listed, rising in difficulty, and every tile within a jump of the last.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/LevelCatalog.h"
#include "game/ValidateCommand.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelList.h"
#include "game/level/PieceTemplates.h"

namespace {

std::filesystem::path LevelsFolder() { return AssetsFolder() / "levels"; }

struct Shipped {
    std::string name;
    LevelFile level;
};

std::vector<Shipped> LoadShipped() {
    std::vector<Shipped> out;
    const LevelListResult list = LoadLevelList(LevelsFolder());
    if (!list.ok()) {
        ADD_FAILURE() << ::testing::PrintToString(list.errors);
        return out;
    }
    for (const std::string& name : list.list->levels) {
        LevelLoadResult result = LoadLevelFile(LevelsFolder() / name);
        if (!result.ok()) ADD_FAILURE() << ::testing::PrintToString(result.errors);
        else out.push_back({name, std::move(*result.level)});
    }
    return out;
}

size_t CountPieces(const LevelFile& level, PieceKind kind) {
    size_t n = 0;
    for (const LevelPiece& p : level.pieces) n += p.pieceTemplate && p.pieceTemplate->kind == kind;
    return n;
}
size_t CountTeleports(const LevelFile& level) {
    size_t n = 0;
    for (const LevelPiece& p : level.pieces)
        for (const TileData& t : p.tiles) n += t.tileType != TileType::Normal;
    return n;
}
size_t CountTargets(const LevelFile& level) {
    size_t n = 0;
    for (const LevelTargetHolder& h : level.targetHolders) n += h.targets.size();
    return n;
}

TEST(ShippedLevelsTest, TheListNamesAtLeastTwelveValidLevelsAndSkipsSomeButNotTheLast) {
    const LevelListResult list = LoadLevelList(LevelsFolder());
    ASSERT_TRUE(list.ok()) << ::testing::PrintToString(list.errors);
    EXPECT_GE(list.list->levels.size(), 12u);
    EXPECT_FALSE(list.list->skip.empty());
    EXPECT_EQ(LoadShipped().size(), list.list->levels.size());
}

TEST(ShippedLevelsTest, ValidateAcceptsEveryShippedFileTheLevelListIncluded) {
    // What `tileleap validate assets/levels/*.json` is given.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(LevelsFolder()))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    ASSERT_GE(files.size(), 13u);
    std::ostringstream out, err;
    EXPECT_EQ(RunValidateCommand(files, out, err), 0) << err.str();
}

using Counter = size_t (*)(const LevelFile&);

struct RisingCase {
    const char* name;
    Counter count;
};

class RisingDifficulty : public ::testing::TestWithParam<RisingCase> {};

TEST_P(RisingDifficulty, NeverFallsAlongTheListAndEndsAboveWhereItStarts) {
    const auto shipped = LoadShipped();
    ASSERT_GE(shipped.size(), 12u);
    for (size_t i = 1; i < shipped.size(); ++i)
        EXPECT_GE(GetParam().count(shipped[i].level), GetParam().count(shipped[i - 1].level)) << shipped[i].name;
    EXPECT_GT(GetParam().count(shipped.back().level), GetParam().count(shipped.front().level));
}

INSTANTIATE_TEST_SUITE_P(
    Measures, RisingDifficulty,
    ::testing::Values(RisingCase{"Tiles", [](const LevelFile& l) { return l.TileCount(); }},
                      RisingCase{"Teleports", CountTeleports}, RisingCase{"Targets", CountTargets},
                      RisingCase{"Turns", [](const LevelFile& l) { return CountPieces(l, PieceKind::Turn); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Where a piece takes a racer in and lets it out, and the spots a racer stops on along it, in world space.
struct PieceWay {
    engine::Vector3 entry, exit;
    std::vector<engine::Vector3> stops;
};

PieceWay WayOf(const LevelPiece& p) {
    const engine::Quaternion q = engine::EulerToQuaternion(p.eulerAngles);
    const auto world = [&](engine::Vector3 local) { return p.position + q * (local * p.scale); };
    PieceWay way{p.position, world({0, 0, p.trackScale.z}), {}};
    switch (p.pieceTemplate->kind) {
        case PieceKind::TileTrack: {
            const float spacing = p.trackLength / static_cast<float>(p.tiles.size());
            for (size_t i = 0; i < p.tiles.size(); ++i)
                way.stops.push_back(world(p.tilesParentPosition + engine::Vector3(0, 0, (static_cast<float>(i) + 0.5f) * spacing)));
            break;
        }
        case PieceKind::Ground: way.stops.push_back(world({0, 0, p.trackScale.z * 0.5f})); break;
        case PieceKind::Turn: {
            // The racer is turned a quarter and set on the end point; the track goes on from there.
            const float side = p.turn == TurnDirection::Right ? 1.0f : -1.0f;
            way.stops.push_back(world(p.turnEnd));
            way.exit = world(p.turnEnd + engine::Vector3(side * p.trackScale.x * 0.5f, 0, 0));
            way.exit.y = p.position.y;
            break;
        }
    }
    return way;
}

std::vector<const LevelPiece*> InTrackOrder(const LevelFile& level) {
    std::vector<const LevelPiece*> pieces;
    for (const LevelPiece& p : level.pieces) pieces.push_back(&p);
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const LevelPiece* a, const LevelPiece* b) { return a->groundIndex < b->groundIndex; });
    return pieces;
}

TEST(ShippedLevelsTest, EachPieceStartsWhereThePreviousOneLetsTheRacerOut) {
    for (const Shipped& s : LoadShipped()) {
        const auto pieces = InTrackOrder(s.level);
        for (size_t i = 0; i + 1 < pieces.size(); ++i)
            EXPECT_LT(glm::length(WayOf(*pieces[i + 1]).entry - WayOf(*pieces[i]).exit), 0.01f)
                << s.name << ": after the piece of groundIndex " << pieces[i]->groundIndex;
    }
}

// A launch at power p leaves along the facing at (0, p, p): back at its launch height it has flown 2 p^2 / g.
// With the launch factor at 1, full power (7) carries about 10 units and power 1 about 0.2; neighbouring stops must
// lie well inside that span, so that every tile can be reached from the stop before it.
TEST(ShippedLevelsTest, NeighbouringStopsLieWithinAFullPowerJump) {
    constexpr float kFullPowerRange = 2 * 7.0f * 7.0f / 9.81f;
    for (const Shipped& s : LoadShipped()) {
        std::vector<engine::Vector3> stops;
        for (const LevelPiece* p : InTrackOrder(s.level))
            for (const engine::Vector3& stop : WayOf(*p).stops) stops.push_back(stop);
        for (size_t i = 1; i < stops.size(); ++i) {
            const float gap = glm::length(stops[i] - stops[i - 1]);
            EXPECT_LT(gap, 0.7f * kFullPowerRange) << s.name << ": stop " << i;
            EXPECT_GT(gap, 0.5f) << s.name << ": stop " << i;
        }
    }
}

}  // namespace
