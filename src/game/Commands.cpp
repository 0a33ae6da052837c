#include "game/Commands.h"

#include <iostream>

#include "game/Simulate.h"
#include "game/level/LevelFile.h"

// The autopilot always plays the player's racer here (the simulator has no finger), so --autoplay changes nothing.
int RunSimulate(const CommandLine& commandLine) {
    SimulateOptions options;
    options.seed = commandLine.seed;
    options.levels = commandLine.levels;
    if (commandLine.frames >= 0) options.framesPerLevel = commandLine.frames;
    options.json = commandLine.json;
    if (commandLine.seeds > 0) options.seeds = commandLine.seeds;
    return RunSimulation(options, std::cout, std::cerr);
}
int RunValidate(const CommandLine& commandLine) { return RunValidateCommand(commandLine.files, std::cout, std::cerr); }
