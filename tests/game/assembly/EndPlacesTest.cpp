// The end panels' places: every racer in its place from the first, opponents named by their colours, the player's
// row marked.
#include "game/EndPlaces.h"

#include <string>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "game/LevelCatalog.h"
#include "game/assembly/RaceFixture.h"
#include "game/assembly/Racer.h"
#include "subsystems/race/rules/GamePlayManager.h"
#include "subsystems/race/rules/PlayerManager.h"

namespace race_test {
namespace {

class EndPlacesTest : public RaceFixture {};

TEST_F(EndPlacesTest, TheRowsListTheRacersFromTheFirstWithThePlayersRowMarked) {
    LevelLoadResult result = LoadLevelFile(AssetsFolder() / "levels" / "level-01.json");
    ASSERT_TRUE(result.ok());
    Load(*result.level);
    Run(0.1f);
    std::vector<GameObject*> opponents;
    scene.FindGameObjectsWithTag("Enemy", opponents);
    ASSERT_EQ(opponents.size(), 3u);
    // The second opponent placed leads, the player comes second, the first and third opponents share the rest.
    Live(opponents[1]->GetComponent<PlayerManager>()).currentTileIndex = 9;
    Live(Player()->GetComponent<PlayerManager>()).currentTileIndex = 5;
    Live(opponents[0]->GetComponent<PlayerManager>()).currentTileIndex = 2;
    Live(opponents[2]->GetComponent<PlayerManager>()).currentTileIndex = 1;
    isGamePlayStarted.SetValue(true);
    Run(0.04f);  // a frame of play ranks them

    std::array<engine::TextLabel*, GameInterface::kPlaceRows> rows{};
    GameObject* holder = scene.CreateGameObject("Rows");
    for (auto& row : rows) row = holder->AddComponent<engine::TextLabel>();
    WriteEndPlaces(Live(rules->gamePlay), rows);
    EXPECT_EQ(rows[0]->text, std::string("1st  ") + OpponentColourName(1));
    EXPECT_EQ(rows[1]->text, "2nd  You");
    EXPECT_EQ(rows[2]->text, std::string("3rd  ") + OpponentColourName(0));
    EXPECT_EQ(rows[3]->text, std::string("4th  ") + OpponentColourName(2));
    EXPECT_NE(rows[1]->color, rows[0]->color) << "the player's row stands out";
    EXPECT_EQ(rows[0]->color, rows[2]->color);
}

}  // namespace
}  // namespace race_test
