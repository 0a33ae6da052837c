#pragma once
// Where the game's shipped files (the levels and their list, tuning.json, the fonts) are found at run time. The
// rule, first match wins:
//   1. TILELEAP_ASSETS_DIR, when set, and then nothing else (a folder that is not there is an error);
//   2. an `assets` folder beside the program, then one in the folder above it: a build tree (the game is
//      build/<preset>/tileleap beside build/<preset>/assets; the test and benchmark programs are one folder down)
//      or an unpacked folder;
//   3. the install prefix's share folder: ../share/tileleap from the program's folder (bin/tileleap).
// Nothing is fixed when the program is built: an installed copy, a build tree and an unpacked folder all work
// wherever they are put.
#include <filesystem>
#include <string>

struct AssetsLookup {
    std::filesystem::path folder;  // the folder found; empty when none was
    std::string error;             // when none was: one line saying where it looked
    bool ok() const { return !folder.empty(); }
};

// The rule for a given override (empty: unset) and program folder (empty: the platform could not tell).
AssetsLookup FindAssetsFolder(const std::string& overrideFolder, const std::filesystem::path& programFolder);
// The rule for this run: TILELEAP_ASSETS_DIR and the running program's folder.
AssetsLookup LookUpAssetsFolder();
// The folder LookUpAssetsFolder finds; empty when there is none (the program refuses to start then).
std::filesystem::path AssetsFolder();

// Tells the font atlas to read the faces shipped in `folder`/fonts. The program does so at start-up; a game scene
// made without it (tests, benchmarks) does so itself, so that every text has its font.
void UseShippedFonts(const std::filesystem::path& folder);
