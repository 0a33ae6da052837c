/*
 * Turns the command line into the scene's options before the scene is built, then holds the built
 * scene against the same command line and maps a failure to an exit code.
 */
#include "game/PlayScene.h"

#include <iostream>

GameSceneOptions PlaySceneOptions(const CommandLine& commandLine) {
    GameSceneOptions options;
    options.analytics = commandLine.analytics;
    options.startLevel = commandLine.level - 1;  // --level counts from 1; 0 (not given) gives -1, the saved level
    return options;
}

int CheckPlayScene(const GameScene& game, const CommandLine& commandLine) {
    if (!game.hasPlayableLevel()) {
        // The scene has already logged why each level failed.
        std::cerr << "tileleap: no playable level: the level list or every level it names failed to load (the "
                     "errors above say why)\n";
        return 1;
    }
    const int listed = game.catalog().listedCount();
    // Level 0 passes, as it asks for no particular level. With 12 levels listed, 12 passes and 13
    // returns 2.
    if (commandLine.level > listed) {
        std::cerr << "tileleap: --level: there is no level " << commandLine.level << ": the level list has " << listed
                  << (listed == 1 ? " level\n" : " levels\n");
        return 2;
    }
    return 0;
}

bool AutoplayPlaysOn(const CommandLine& commandLine) {
    return commandLine.level == 0 && commandLine.screenshotPath.empty();
}
