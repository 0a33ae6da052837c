#include "race/board/TileController.h"

TileController::Style TileController::StyleOf(TileType type) const {
    switch (type) {
        case TileType::PositiveTeleport:
            return {PositiveBackground, PositiveTextColor, PositiveOutlineWidth, PositiveOutlineColor,
                    PositiveBorderOpacity};
        case TileType::NegativeTeleport:
            return {NegativeBackground, NegativeTextColor, NegativeOutlineWidth, NegativeOutlineColor,
                    NegativeBorderOpacity};
        case TileType::Normal:
            break;
    }
    return {NormalBackground, NormalTextColor, NormalOutlineWidth, NormalOutlineColor, NormalBorderOpacity};
}

std::string TileController::LabelText() const {
    // Negative numbers carry their own minus sign; only positive teleports get a sign added.
    return Type == TileType::PositiveTeleport ? "+" + Text : Text;
}

void TileController::UpdateTileStyle() {
    shownText_ = LabelText();
}

void TileController::ShowLight(TileType /*type*/) {}
