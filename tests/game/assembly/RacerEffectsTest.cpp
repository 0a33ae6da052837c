// Every stand-in racer carries its effects: the racer's own channels spawn the jump, plus and minus bursts on the
// ground under it, which go after their life, and its first touch of a tile after a launch leaves one landing burst.
#include "game/assembly/RacerEffects.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/assembly/RaceFixture.h"
#include "game/level/LevelFixtures.h"
#include "subsystems/feedback/FXManager.h"

namespace race_test {
namespace {

struct ChannelCase {
    const char* what;
    std::function<Korvane::VoidChannel&(RacerChannels&)> channel;
    const char* effect;
    friend void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.what; }
};

class RacerEffectsTest : public RaceFixture {
protected:
    // The effects of that name showing now: the racers keep a few copies of each, hidden between showings.
    std::vector<GameObject*> Effects(std::string_view name) const {
        std::vector<GameObject*> found;
        std::vector<engine::Transform*> open;
        for (GameObject* root : scene.roots()) open.push_back(root->transform());
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            if (t->gameObject()->name == name && t->gameObject()->activeInHierarchy()) found.push_back(t->gameObject());
            for (engine::Transform* child : t->children()) open.push_back(child);
        }
        return found;
    }
};

class RacerEffectChannels : public RacerEffectsTest, public ::testing::WithParamInterface<ChannelCase> {};

}  // namespace

TEST_P(RacerEffectChannels, EachRacersChannelSpawnsItsBurstUnderItForItsLife) {
    Load(kBaseLevel);
    Run(0.5f);
    for (GameObject* racer : {Player(), Opponent()}) {
        ASSERT_NE(racer, nullptr);
        auto& fx = Live(racer->GetComponent<FXManager>());
        EXPECT_EQ(fx.body.Get(), &Ragdoll(racer));
        GetParam().channel(Channels(racer)).Raise();
        const std::vector<GameObject*> bursts = Effects(GetParam().effect);
        ASSERT_EQ(bursts.size(), 1u);
        const Vector3 at = bursts[0]->transform()->position();
        EXPECT_NEAR(at.x, Ragdoll(racer).position().x, 1e-4);
        EXPECT_EQ(at.y, 0);
        EXPECT_NEAR(at.z, Ragdoll(racer).position().z, 1e-4);
        Run(0.1f);
        EXPECT_GT(Live(bursts[0]->GetComponent<engine::ParticleSystem>()).particleCount(), 0);
        Run(RacerEffectsTuning{}.life);
        EXPECT_TRUE(Effects(GetParam().effect).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    RacerEffects, RacerEffectChannels,
    ::testing::Values(
        ChannelCase{"endOfCharge", [](RacerChannels& c) -> Korvane::VoidChannel& { return c.endCharge; }, "JumpEffect"},
        ChannelCase{"forward", [](RacerChannels& c) -> Korvane::VoidChannel& { return c.OnPositiveTeleport; },
                    "PlusEffect"},
        ChannelCase{"back", [](RacerChannels& c) -> Korvane::VoidChannel& { return c.OnNegativeTeleport; },
                    "MinusEffect"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST_F(RacerEffectsTest, ALaunchedRacerLeavesOneLandingBurstWhereItFirstTouchesTheTile) {
    Load(kBaseLevel);
    GameObject* player = Player();
    Run(1.0f);
    isGamePlayStarted.SetValue(true);
    // From the start ground onto the first tile: a ballistic hop of four units.
    Launch(player, {0, 4.43f, 4.43f});
    for (int step = 0; step < 100 && Effects("LandingEffect").empty(); ++step) Run(0.02f);
    ASSERT_EQ(Effects("LandingEffect").size(), 1u) << "no landing within two seconds";
    const engine::Transform& tile = Live(Live(levelData.allSortedTiles[0].Get()).transform());
    const Vector3 at = Effects("LandingEffect")[0]->transform()->position();
    EXPECT_NEAR(at.z, tile.position().z, 1.0f);
    Run(RacerEffectsTuning{}.life - 0.1f);
    EXPECT_EQ(Effects("LandingEffect").size(), 1u) << "settling on the tile lands nothing more";
    Run(0.2f);
    EXPECT_TRUE(Effects("LandingEffect").empty());
}

}  // namespace race_test
