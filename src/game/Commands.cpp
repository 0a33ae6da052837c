#include "game/Commands.h"

#include <iostream>

#include "game/Simulate.h"
#include "game/SimulateWorker.h"
#include "game/ValidateCommand.h"

// The autopilot plays the player's racer here unless a random finger does (--random-input), so --autoplay changes
// nothing. The soak counts races, not seeds per level: each of the two options belongs to one of the modes.
int RunSimulate(const CommandLine& commandLine) {
    if (commandLine.randomInput && commandLine.seeds > 0) {
        std::cerr << "tileleap: --seeds: plays the autopilot's levels; the random-input soak takes --races\n";
        return 2;
    }
    if (commandLine.randomInput && commandLine.jobs > 0) {
        std::cerr << "tileleap: --jobs: spreads the autopilot's races over workers; the random-input soak runs alone\n";
        return 2;
    }
    if (!commandLine.randomInput && commandLine.races > 0) {
        std::cerr << "tileleap: --races: counts the races of the soak, so it needs --random-input\n";
        return 2;
    }
    SimulateOptions options;
    options.seed = commandLine.seed;
    options.levels = commandLine.levels;
    if (commandLine.frames >= 0) options.framesPerLevel = commandLine.frames;
    options.json = commandLine.json;
    if (commandLine.seeds > 0) options.seeds = commandLine.seeds;
    options.randomInput = commandLine.randomInput;
    if (commandLine.races > 0) options.races = commandLine.races;
    if (commandLine.jobs > 0) options.jobs = commandLine.jobs;
    options.logLevel = commandLine.logLevel;
    if (commandLine.worker)
        return RunSimulationWorker(options.framesPerLevel, options.seeds, std::cin, std::cout, std::cerr);
    return RunSimulation(options, std::cout, std::cerr);
}
int RunValidate(const CommandLine& commandLine) { return RunValidateCommand(commandLine.files, std::cout, std::cerr); }
