#pragma once
// The end panels' places: one row per racer from the first, "1st  Orange" ... "4th  You", the player's row in gold.
#include <array>

#include "game/GameInterface.h"

class GamePlayManager;

// The opponents are named by their colours, in the order they were placed on the level (the order the standings
// collect them in); rows past the racers' count are emptied.
void WriteEndPlaces(const GamePlayManager& standings, const std::array<engine::TextLabel*, GameInterface::kPlaceRows>& rows);
