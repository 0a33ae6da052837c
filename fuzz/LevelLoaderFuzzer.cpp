// libFuzzer entry for the level loaders: any bytes must give either a level or error lines, never a crash, a hang
// or a leak, and every error line must keep the "FILE: PATH: reason" form on one line. A text that reads as a level
// is also built into the game scene, exactly as the game builds its levels, and played headless for a few frames
// with the autopilot on the player's racer: a level that validates must also load and run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "game/GameScene.h"
#include "game/PlayAutopilot.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelList.h"

namespace {

// Enough frames to build the level, announce it, start play and take the first launches; well under a second.
constexpr int kFramesPerLevel = 30;

template <class Result>
void CheckLines(const Result& result, std::string_view prefix) {
    if (result.ok() != result.errors.empty()) std::abort();
    for (const std::string& line : result.errors) {
        if (line.compare(0, prefix.size(), prefix) != 0) std::abort();
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos) std::abort();
    }
}

void PlayLevel(const LevelFile& level) {
    const std::vector<LevelFile> levels{level};
    engine::HeadlessApp app;
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateNull();
    render->AttachToEngine(app.engine(), {});
    {
        GameScene game(app.engine(), GameSceneOptions{false, &levels});
        if (!game.hasPlayableLevel()) std::abort();  // it parsed, so it must build
        RunAutoplay(game, app, kFramesPerLevel);
        if (!game.currentLevel()) std::abort();  // and arrive in the scene
    }
    app.engine().onRender = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Progress in memory only, and a quiet log: the inputs' errors are checked, not printed.
    engine::Settings::Install(engine::Settings());
    engine::Log::SetLevel(engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(data, data + size);
    const LevelLoadResult level = ParseLevelFile(text, "fuzz.json");
    CheckLines(level, "fuzz.json: /");
    if (level.ok() && level.level->TileCount() == 0) std::abort();  // a level always has tiles
    if (level.ok()) PlayLevel(*level.level);
    CheckLines(ParseLevelList(text, "levels.json"), "levels.json: /");
    return 0;
}
