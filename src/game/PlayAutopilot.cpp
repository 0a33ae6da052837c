#include "game/PlayAutopilot.h"

#include "engine/app/HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "game/GameScene.h"
#include "game/SimulateAutopilot.h"

namespace {
// Frames between a level's arrival and the tap that starts it, so that the autopilot has had its start.
constexpr int kFramesBeforeStartTap = 2;
}  // namespace

void RunAutoplay(GameScene& game, engine::HeadlessApp& app, int frames, bool playOn,
                 const std::function<bool()>& done) {
    GameAssets& a = game.assets();
    engine::Ref<engine::GameObject> racer;
    a.onLevelLoaded->AddListener([&game, &app, &racer] {
        engine::GameObject* level = game.currentLevel();
        if (!level) return;
        racer = AttachAutopilot(*level, game.assets().isGamePlayStarted);
        app.input().QueueIdleFrames(kFramesBeforeStartTap);
        app.input().QueueTap(kAutopilotTapPoint, 1);
    });
    // The end panels would wait for a press of their button: press it as soon as one shows.
    if (playOn) {
        a.OnActivateWinScreen->AddListener([&a] { a.RequestNextLevel->Raise(); });
        a.OnActivateLoseScreen->AddListener([&a] { a.RequestReloadLevel->Raise(); });
    }
    for (int frame = 0; frame < frames; ++frame) {
        TapWhileTrapped(racer.Get(), app.input());
        app.RunFrames(1, 1.0f / 60.0f);
        if (done && done()) return;
    }
}
