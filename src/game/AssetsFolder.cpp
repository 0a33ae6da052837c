/*
 * Finds the game's data folder by trying candidate places in order and returns either the folder
 * or a line of explanation. FindAssetsFolder depends only on its two arguments and the disk;
 * LookUpAssetsFolder feeds it the environment and the program's place, and AssetsFolder drops the
 * message.
 */
#include "game/AssetsFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/io/ProgramFolder.h"
#include "engine/ui/FontAtlas.h"

namespace fs = std::filesystem;

namespace {

// The error_code overload makes an unreadable path count as no folder instead of throwing.
bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

AssetsLookup FindAssetsFolder(const std::string& overrideFolder, const fs::path& programFolder) {
    AssetsLookup lookup;
    if (!overrideFolder.empty()) {
        if (IsFolder(overrideFolder))
            lookup.folder = fs::path(overrideFolder).lexically_normal();
        else
            lookup.error = "TILELEAP_ASSETS_DIR=" + overrideFolder + ": no such folder";
        return lookup;
    }
    if (programFolder.empty()) {
        lookup.error = "no assets folder: the program's folder is unknown; set TILELEAP_ASSETS_DIR to the folder "
                       "that holds levels/ and tuning.json";
        return lookup;
    }
    // For a program in build/debug/tests the second place tidies to build/debug/assets.
    const fs::path places[] = {programFolder / "assets", programFolder / ".." / "assets",
                               programFolder / ".." / "share" / "tileleap"};
    std::string looked;
    for (const fs::path& place : places) {
        const fs::path tidy = place.lexically_normal();
        if (IsFolder(tidy)) {
            lookup.folder = tidy;
            return lookup;
        }
        // Collects the places tried, comma-separated, for the message below.
        looked += (looked.empty() ? "" : ", ") + tidy.string();
    }
    lookup.error = "no assets folder: looked in " + looked +
                   "; set TILELEAP_ASSETS_DIR to the folder that holds levels/ and tuning.json";
    return lookup;
}

AssetsLookup LookUpAssetsFolder() {
    const char* override = std::getenv("TILELEAP_ASSETS_DIR");
    // An unset variable becomes an empty string, since a std::string must not be built from null;
    // set but empty therefore counts as unset.
    return FindAssetsFolder(override ? override : "", engine::io::ProgramFolder());
}

fs::path AssetsFolder() { return LookUpAssetsFolder().folder; }

void UseShippedFonts(const fs::path& folder) {
    engine::FontAtlas::SetFontFiles({(folder / "fonts" / "DejaVuSans.ttf").string(),
                                     (folder / "fonts" / "DejaVuSans-Bold.ttf").string()});
}
