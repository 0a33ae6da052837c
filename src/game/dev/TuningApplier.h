#pragma once
// Carries a tuning change made in a running game (the tuning panel) into it. The game's racer record takes every
// change, so the racers of the next level load are built with it; what the running components read is pushed into
// them as well: the "now" and "next leap" values of TuningMoment.cpp, which this file and that one keep alike.
#include <string_view>

class GameScene;
struct Tuning;

// `path` is the changed key's ("aiming/multiplayer"); the game's tuning() holds the new record, `before` the old.
void ApplyTuningChange(GameScene& game, std::string_view path, const Tuning& before);
