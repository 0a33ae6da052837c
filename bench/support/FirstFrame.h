#pragma once
// The headless game's start: from creating the game (an engine, the null back end as GameRace.h has it, progress
// in memory, the game scene reading the shipped tuning and level files) to the end of its first frame, in
// milliseconds. The median of a few games made one after another, after one made and dropped unmeasured: the
// interface's pictures are made once per process (the windowed game reads them from its art cache) and the first
// game of a process also pays for its code's first run.
//
//   const double ms = bench::FirstFrameMs();
#include <chrono>

#include "GameRace.h"
#include "Samples.h"

namespace bench {

inline double FirstFrameMs(int games = 5) {
    using Clock = std::chrono::steady_clock;
    (void)engine::Log::SetLevelByName("warning");  // the game's own default
    Samples ms;
    for (int game = 0; game <= games; ++game) {
        engine::Settings::Install(engine::Settings());  // progress in memory: the player's data is never opened
        engine::Random::InitState(9);
        const Clock::time_point start = Clock::now();
        {
            engine::HeadlessApp app;
            std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateNull();
            render->AttachToEngine(app.engine(), {});
            GameScene scene(app.engine(), GameSceneOptions{});
            app.RunFrames(1, kFrameSeconds);
            if (game > 0) ms.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            app.engine().onRender = nullptr;
        }
        engine::Settings::Uninstall();
    }
    return ms.Median();
}

}  // namespace bench
