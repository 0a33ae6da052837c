// tileleap: play (default), simulate, validate.
#include <iostream>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "game/CommandLine.h"
#include "game/Commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.commandLine) {
        std::cerr << "tileleap: " << parsed.error << "\ntry 'tileleap --help'\n";
        return 2;
    }
    const CommandLine& cl = *parsed.commandLine;
    spdlog::set_level(spdlog::level::from_str(cl.logLevel == "warning" ? "warn" : cl.logLevel));
    switch (cl.command) {
        case Command::Help: std::cout << UsageText(); return 0;
        case Command::Version: std::cout << "tileleap " << TILELEAP_VERSION << "\n"; return 0;
        case Command::Play: return RunPlay(cl);
        case Command::Simulate: return RunSimulate(cl);
        case Command::Validate: return RunValidate(cl);
    }
    return 2;
}
