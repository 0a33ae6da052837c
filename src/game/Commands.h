#pragma once
// What each subcommand does; main() only parses and dispatches.
#include "game/CommandLine.h"

int RunPlay(const CommandLine& commandLine);
int RunSimulate(const CommandLine& commandLine);
int RunValidate(const CommandLine& commandLine);
// game/replay/ReplayCommand.cpp
int RunReplay(const CommandLine& commandLine);
