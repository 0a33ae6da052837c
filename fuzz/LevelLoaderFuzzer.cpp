// libFuzzer entry for the level loaders: any bytes must give either a level or error lines, never a crash, a hang
// or a leak, and every error line must keep the "FILE: PATH: reason" form on one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/level/LevelFile.h"
#include "game/level/LevelList.h"

namespace {

template <class Result>
void CheckLines(const Result& result, std::string_view prefix) {
    if (result.ok() != result.errors.empty()) std::abort();
    for (const std::string& line : result.errors) {
        if (line.compare(0, prefix.size(), prefix) != 0) std::abort();
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(data, data + size);
    const LevelLoadResult level = ParseLevelFile(text, "fuzz.json");
    CheckLines(level, "fuzz.json: /");
    if (level.ok() && level.level->TileCount() == 0) std::abort();  // a level always has tiles
    CheckLines(ParseLevelList(text, "levels.json"), "levels.json: /");
    return 0;
}
