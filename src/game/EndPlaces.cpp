/*
 * Fills the end panel's labels from two orders of the same standings. Places() decides which racer
 * a row shows, while the racers() list decides an opponent's colour name, so the name doesn't
 * depend on the finishing place.
 */
#include "game/EndPlaces.h"

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/assembly/Racer.h"
#include "subsystems/race/rules/GamePlayManager.h"
#include "subsystems/race/rules/PositioningUi.h"

namespace {
const engine::Color kPlayerRow{1.0f, 0.82f, 0.25f, 1};
const engine::Color kOtherRow{1, 1, 1, 1};
}  // namespace

void WriteEndPlaces(const GamePlayManager& standings,
                    const std::array<engine::TextLabel*, GameInterface::kPlaceRows>& rows) {
    const std::vector<const engine::GameObject*> places = standings.Places();
    const engine::GameObject* player = standings.playerRacer();
    for (size_t row = 0; row < rows.size(); ++row) {
        engine::TextLabel* label = rows[row];
        // A missing label still uses up its place; the rows after it don't move up.
        if (!label) continue;
        if (row >= places.size()) {
            label->text.clear();
            continue;
        }
        const engine::GameObject* racer = places[row];
        std::string name = "You";
        if (racer != player) {
            // Counts the opponents listed before this one, leaving out the player: in the list
            // player, A, B, C, racer B gets 1.
            int opponent = 0;
            for (const engine::Ref<engine::GameObject>& r : standings.racers()) {
                if (r.Get() == racer) break;
                if (r.Get() != player) ++opponent;
            }
            name = OpponentColourName(opponent);
        }
        label->text = PositioningUi::Ordinal(static_cast<int>(row) + 1) + "  " + name;
        label->color = racer == player ? kPlayerRow : kOtherRow;
    }
}
