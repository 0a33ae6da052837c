// The developer's trajectory drawings in the real game: nothing until shown, built round the player's racer when
// shown, all switched off by the one switch, rebuilt on the next level, absent from a release build, and never a
// change to the race.
#include "game/TrajectoryDrawings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "../../bench/support/GameRace.h"
#include "common/BuildFlags.h"
#include "engine/physics/Rigidbody.h"
#include "game/assembly/RacerAim.h"
#include "subsystems/aiming/PlayerTrajectory.h"
#include "subsystems/aiming/Projection.h"
#include "subsystems/aiming/SliderHandler.h"
#include "subsystems/aiming/Trajectory.h"
#include "subsystems/aiming/TrajectoryController.h"
#if TILELEAP_DEVELOPMENT_BUILD
#include "game/CommandLine.h"
#include "game/dev/GameOverlay.h"
#endif

namespace {

using engine::GameObject;

// Goes by the scene's name, and counts instead of stopping at the first match, so a scene left
// over from an earlier level shows up as 2.
int SimulationScenes(const engine::Engine& engine) {
    int count = 0;
    for (const auto& scene : engine.scenes()) count += scene->name() == "Simulation" ? 1 : 0;
    return count;
}

// In every scene: the drawings that must stay out of the race's world have one of their own.
template <class T>
std::vector<T*> All(const engine::Engine& engine, bool includeInactive) {
    // One vector is passed to each scene's search in turn, so the results gather there. The
    // pointers are borrowed and must not be used once their objects are destroyed.
    std::vector<T*> found;
    for (const auto& scene : engine.scenes()) scene->FindObjectsOfType(found, includeInactive);
    return found;
}

// Follows one level through hidden, shown, hidden and shown again. The first part searches
// inactive objects too, which proves that nothing was built at all; later parts search active ones
// only, because hidden drawings are kept and merely switched off.
TEST(TrajectoryDrawingsTest, NothingIsBuiltUntilShownThenEachDrawingStandsOnTheLevel) {
    bench::GameRace race({.level = 0});
    ASSERT_TRUE(race.WaitForLevel());
    TrajectoryDrawings* drawings = race.game().drawings;
    ASSERT_NE(drawings, nullptr) << "a development build has them";
    EXPECT_FALSE(drawings->shown());
    for (int i = 0; i < 5; ++i) race.Frame();
    EXPECT_TRUE(All<TrajectoryController>(race.engine(), true).empty());
    EXPECT_EQ(drawings->panel(), nullptr);
    EXPECT_EQ(SimulationScenes(race.engine()), 0);

    // Shown before the race starts, then given 90 frames, so the racer has been moving and the
    // paths have had time to fill with points.
    drawings->SetShown(true);
    race.Start();
    for (int i = 0; i < 90; ++i) race.Frame();
    ASSERT_TRUE(drawings->shown());
    const std::vector<TrajectoryController*> controllers = All<TrajectoryController>(race.engine(), false);
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_NE(controllers[0]->GetComponentInParent<RacerAim>(), nullptr) << "on the player's racer";
    EXPECT_TRUE(controllers[0]->GetComponentInParent<RacerAim>()->CompareTag("Player"));
    const std::vector<Trajectory*> arcs = All<Trajectory>(race.engine(), false);
    ASSERT_EQ(arcs.size(), 1u);
    // The arc has one dot more than its resolution, as a line of 10 steps has 11 ends: a
    // resolution of 10 needs 11 dots.
    EXPECT_EQ(arcs[0]->dotsGO.size(), static_cast<size_t>(arcs[0]->resolution) + 1);
    const std::vector<PlayerTrajectory*> paths = All<PlayerTrajectory>(race.engine(), false);
    ASSERT_EQ(paths.size(), 2u);
    for (const PlayerTrajectory* path : paths) {
        EXPECT_TRUE(path->target->gameObject()->CompareTag("Tile"));
        // Two points would be no more than a straight line, so more than two shows that a real
        // path was drawn.
        EXPECT_GT(path->line->positionCount(), 2) << path->gameObject()->name;
    }
    EXPECT_EQ(SimulationScenes(race.engine()), 1);
    ASSERT_NE(drawings->asideScene(), nullptr);
    EXPECT_TRUE(drawings->asideScene()->autoSimulation) << "its test balls fly";
    ASSERT_NE(drawings->panel(), nullptr);
    EXPECT_NE(drawings->panel()->GetComponent<SliderHandler>(), nullptr);

    // One switch turns every part off: none is left doing frame work.
    drawings->SetShown(false);
    // One frame runs after the switch, so a part that turned itself back on during its update
    // would be caught by the searches below.
    race.Frame();
    EXPECT_TRUE(All<TrajectoryController>(race.engine(), false).empty());
    EXPECT_TRUE(All<Trajectory>(race.engine(), false).empty());
    EXPECT_TRUE(All<PlayerTrajectory>(race.engine(), false).empty());
    EXPECT_TRUE(All<Projection>(race.engine(), false).empty());
    EXPECT_TRUE(All<SliderHandler>(race.engine(), false).empty());
    // The separate scene still exists while the drawings are hidden, but its physics no longer
    // steps by itself, so it costs the race nothing.
    EXPECT_FALSE(drawings->asideScene()->autoSimulation);
    // The arc found earlier is still a valid object here, because hiding deactivates the drawings
    // and does not destroy them.
    EXPECT_FALSE(arcs[0]->dotsGO[0]->activeInHierarchy());
    drawings->SetShown(true);
    EXPECT_EQ(All<TrajectoryController>(race.engine(), false).size(), 1u) << "the same drawings come back";
}

// Reloads the level while the drawings are shown. The old set must go with its level, and exactly
// one new set must appear without the switch being touched again.
TEST(TrajectoryDrawingsTest, ANewLevelGetsItsOwnDrawingsAndTheOldSimulationSceneGoes) {
    bench::GameRace race({.level = 0});
    ASSERT_TRUE(race.WaitForLevel());
    TrajectoryDrawings& drawings = *race.game().drawings;
    drawings.SetShown(true);
    for (int i = 0; i < 3; ++i) race.Frame();
    // A Ref turns false once its object is destroyed, so it can be tested after the reload, where
    // a plain pointer would dangle.
    const engine::Ref<GameObject> first = drawings.levelDrawings().root;
    ASSERT_TRUE(first);
    race.game().assets().RequestReloadLevel->Raise();
    for (int i = 0; i < 120; ++i) race.Frame();
    EXPECT_FALSE(first) << "gone with its level";
    ASSERT_TRUE(drawings.levelDrawings().root);
    // Being a child of the new level is what makes the drawings go when that level goes.
    EXPECT_TRUE(drawings.levelDrawings().root->transform()->IsChildOf(race.level()->transform()));
    EXPECT_EQ(SimulationScenes(race.engine()), 1);
    EXPECT_EQ(All<TrajectoryController>(race.engine(), false).size(), 1u);
    // Inactive objects are searched as well, so an old projection that was only switched off, not
    // removed, would make this two.
    EXPECT_EQ(All<Projection>(race.engine(), true).size(), 1u) << "the last level's simulated path went";
}

TEST(TrajectoryDrawingsTest, TheEnvironmentShowsThemFromTheStartAndAReleaseBuildHasNone) {
    struct Case {
        const char* name;
        bool development;
        const char* show;
        // Whether the game has a drawings object at all. In a release build the pointer stays
        // null, even when the variable asks for the drawings.
        bool expectSwitch;
        bool expectShown;
    };
    const std::vector<Case> cases = {
        {"a development build, asked", true, "1", true, true},
        {"a development build, not asked", true, "0", true, false},
        {"a release build, asked", false, "1", false, false},
    };
    for (const Case& c : cases) {
        // The override and the variable are set before the race is built, since the game decides
        // during its start whether to create and show the drawings. The inner block destroys the
        // race before both are put back.
        Korvane::BuildFlags::OverrideDevelopmentBuild(c.development);
        ::setenv(TrajectoryDrawings::kShowVariable, c.show, 1);
        {
            bench::GameRace race({.level = 0});
            ASSERT_TRUE(race.WaitForLevel()) << c.name;
            race.Frame();
            TrajectoryDrawings* drawings = race.game().drawings;
            EXPECT_EQ(drawings != nullptr, c.expectSwitch) << c.name;
            // The null check comes first, so the release case yields false without touching the
            // missing object.
            EXPECT_EQ(drawings && drawings->shown(), c.expectShown) << c.name;
            EXPECT_EQ(All<Trajectory>(race.engine(), false).size(), c.expectShown ? 1u : 0u) << c.name;
        }
        ::unsetenv(TrajectoryDrawings::kShowVariable);
        Korvane::BuildFlags::OverrideDevelopmentBuild(std::nullopt);
    }
}

// The racers' bodies after a few seconds of a seeded race, with the drawings hidden or shown: bit for bit the same,
// since nothing of the drawings adds a collider to the race's world (even one that meets nothing there would change
// the order of its contacts).
std::vector<engine::Vector3> RaceWithDrawings(bool shown) {
    bench::GameRace race({.level = 0});
    // A level that does not arrive gives an empty list, which the caller rejects before it
    // compares anything.
    if (!race.WaitForLevel()) return {};
    race.game().drawings->SetShown(shown);
    race.Start();
    for (int i = 0; i < 300; ++i) race.Frame();
    std::vector<engine::Vector3> bodies;
    // The search covers every scene, the drawings' own one included. Keeping just the bodies that
    // have a RacerAim at or above them leaves the racers, so both runs list the same bodies in the
    // same order.
    for (const engine::Rigidbody* body : All<engine::Rigidbody>(race.engine(), false))
        if (body->GetComponentInParent<RacerAim>()) bodies.push_back(body->position());
    return bodies;
}

TEST(TrajectoryDrawingsTest, ShowingThemChangesNothingInTheRace) {
    const std::vector<engine::Vector3> hidden = RaceWithDrawings(false);
    const std::vector<engine::Vector3> shown = RaceWithDrawings(true);
    // Two failed runs would both be empty and therefore equal, so an empty list has to fail first.
    ASSERT_FALSE(hidden.empty());
    ASSERT_EQ(hidden.size(), shown.size());
    for (size_t i = 0; i < hidden.size(); ++i) EXPECT_EQ(hidden[i], shown[i]) << "body " << i;
}

}  // namespace

#if TILELEAP_DEVELOPMENT_BUILD
// Uses the overlay's options as the overlay would, without drawing it: the checkbox is a callback
// and the sliders are pointers to variables.
TEST(TrajectoryDrawingsTest, TheOverlaysCheckboxAndSliderRowsReachTheDrawings) {
    bench::GameRace race({.level = 0});
    ASSERT_TRUE(race.WaitForLevel());
    TrajectoryDrawings& drawings = *race.game().drawings;
    const GameOverlayOptions options = GameOverlayOptionsFor(CommandLine{}, race.game());
    ASSERT_TRUE(options.showTrajectoryDrawings);
    EXPECT_FALSE(options.trajectoryDrawingsShown);
    options.showTrajectoryDrawings(true);
    EXPECT_TRUE(drawings.shown());
    // The shown flag is copied when the options are built, so the earlier options still say false.
    // They are built again here to see the new state.
    EXPECT_TRUE(GameOverlayOptionsFor(CommandLine{}, race.game()).trajectoryDrawingsShown) << "the box starts ticked";
    options.showTrajectoryDrawings(false);
    EXPECT_FALSE(drawings.shown());
    // The slider rows point straight at the drawings' own fields, so a moved slider takes effect
    // without a callback, and the drawings must outlive the options.
    EXPECT_EQ(options.material.variable, &drawings.dotFloor);
    EXPECT_EQ(options.zDelta.variable, &drawings.power);
}
#endif
