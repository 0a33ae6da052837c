#include "game/Commands.h"

#include <iostream>

#include "game/level/LevelFile.h"

namespace {
int NotAvailableYet(const char* what) {
    std::cerr << "tileleap: " << what << " is not available yet\n";
    return 2;
}
}  // namespace

int RunSimulate(const CommandLine&) { return NotAvailableYet("simulate"); }
int RunValidate(const CommandLine& commandLine) { return RunValidateCommand(commandLine.files, std::cout, std::cerr); }
