// Tuning a running game: on the real game scene, a change in the panel's model reaches the racers that are racing
// as TuningMoment says: at once, at their next launch, or only in the racers of the next level load.
#include <gtest/gtest.h>

#include <vector>

#include "../GameSceneFixture.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/GameScene.h"
#include "game/assembly/RacerAim.h"
#include "game/dev/TuningApplier.h"
#include "game/dev/TuningPanelModel.h"
#include "subsystems/aiming/Projectile.h"
#include "subsystems/racer/RagdollManager.h"

namespace {

template <class T>
std::vector<T*> All(engine::Engine& engine) {
    std::vector<T*> found;
    engine.activeScene().FindObjectsOfType(found);
    return found;
}

class TuningApplierTest : public GameSceneFixture {};

}  // namespace

TEST_F(TuningApplierTest, AChangeReachesTheRacingRacersNowOrAtTheirLaunchAndTheNextLevelsRacersAlways) {
    engine::HeadlessApp app;
    GameScene game(app.engine(), {});
    TuningPanelModel model(game.tuning(), [&game](const TuningRow& row, const Tuning& before) {
        ApplyTuningChange(game, row.path, before);
    });
    app.RunFrames(60);  // the first level is built
    const std::vector<RacerAim*> aims = All<RacerAim>(app.engine());
    const std::vector<Projectile*> launches = All<Projectile>(app.engine());
    const std::vector<RagdollManager*> bodies = All<RagdollManager>(app.engine());
    ASSERT_GE(aims.size(), 2u);
    ASSERT_EQ(launches.size(), aims.size());
    std::vector<float> launchFactors;
    for (Projectile* p : launches) launchFactors.push_back(p->multiplayer);
    const float zOriginal = bodies.front()->zOriginal;

    model.SetNumber(*model.Find("aiming/aimingSpeed_per_screen"), 14);  // now
    model.SetNumber(*model.Find("aiming/multiplayer"), 2);             // read at each launch
    model.SetNumber(*model.Find("ragdoll/mass_kg"), 0.3);              // read at each launch
    model.SetNumber(*model.Find("ragdoll/zOriginal_m"), zOriginal + 1);  // built into the racers of a level
    for (RacerAim* aim : aims) EXPECT_FLOAT_EQ(aim->aimingSpeed.Value(), 14);
    for (size_t i = 0; i < launches.size(); ++i)
        EXPECT_FLOAT_EQ(launches[i]->multiplayer, 2 * launchFactors[i]) << "each racer keeps its body's own factor";
    for (RagdollManager* body : bodies) {
        EXPECT_FLOAT_EQ(body->mass, 0.3f);
        EXPECT_FLOAT_EQ(body->zOriginal, zOriginal) << "the racing racers keep what their level was built with";
    }

    game.assets().levelLose->Raise();
    game.assets().RequestReloadLevel->Raise();
    app.RunFrames(60);
    const std::vector<RagdollManager*> rebuilt = All<RagdollManager>(app.engine());
    ASSERT_FALSE(rebuilt.empty());
    for (RagdollManager* body : rebuilt) {
        EXPECT_FLOAT_EQ(body->zOriginal, zOriginal + 1);
        EXPECT_FLOAT_EQ(body->mass, 0.3f);
    }
    for (RacerAim* aim : All<RacerAim>(app.engine())) EXPECT_FLOAT_EQ(aim->aimingSpeed.Value(), 14);
}
