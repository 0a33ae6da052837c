// tileleap: play (default), simulate, validate, replay.
//
// SDL's entry: where a platform starts programs its own way (Android's activity, Windows' WinMain), SDL_main.h
// renames this main to SDL_main and SDL's start-up calls it with the usual arguments; on Linux it stays the plain
// main, and SDL2main is a stub.
#include <SDL_main.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/AssetsFolder.h"
#include "game/CommandLine.h"
#include "game/Commands.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.commandLine) {
        std::cerr << "tileleap: " << parsed.error << "\ntry 'tileleap --help'\n";
        return 2;
    }
    const CommandLine& cl = *parsed.commandLine;
    if (auto problem = engine::Log::SetLevelByName(cl.logLevel)) {
        std::cerr << "tileleap: " << *problem << "\n";
        return 2;
    }
    // Play, simulate and replay read the shipped files; validate reads the files it is given.
    if (cl.command == Command::Play || cl.command == Command::Simulate || cl.command == Command::Replay) {
        const AssetsLookup assets = LookUpAssetsFolder();
        if (!assets.ok()) {
            std::cerr << "tileleap: " << assets.error << "\n";
            return 1;
        }
        UseShippedFonts(assets.folder);
    }
    switch (cl.command) {
        case Command::Help: std::cout << UsageText(); return 0;
        case Command::Version: std::cout << "tileleap " << TILELEAP_VERSION << "\n"; return 0;
        case Command::Play: return RunPlay(cl);
        case Command::Simulate: return RunSimulate(cl);
        case Command::Validate: return RunValidate(cl);
        case Command::Replay: return RunReplay(cl);
    }
    return 2;
}
