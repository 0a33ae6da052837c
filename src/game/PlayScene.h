#pragma once
// What every way of playing (the window, --headless, the picture run) does with the command line around the game
// scene: the scene's options, and the checks once it is built.
#include "game/CommandLine.h"
#include "game/GameScene.h"

GameSceneOptions PlaySceneOptions(const CommandLine& commandLine);

// 0 when the scene can play as asked; otherwise says why on the terminal and returns the exit code (1: no level
// could be loaded, 2: --level names no level).
int CheckPlayScene(const GameScene& game, const CommandLine& commandLine);

// The autopilot goes on from level to level only in a plain run; for a chosen level or a picture it plays that one
// level and leaves its end panel showing.
bool AutoplayPlaysOn(const CommandLine& commandLine);
