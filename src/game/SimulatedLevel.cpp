#include "game/SimulatedLevel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "game/GameScene.h"
#include "game/LevelCatalog.h"
#include "game/SimulateAutopilot.h"
#include "subsystems/flow/LevelManagerDebugger.h"

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
// A level arrives within about a second (the covering fade, then a frame or two of building); far past that,
// something is wrong and the level is reported as not loaded rather than waited for.
constexpr int kLoadFrameLimit = 600;
// Frames between the level's arrival and the starting tap, so that whoever plays has had its start.
constexpr int kFramesBeforeStartTap = 2;
}  // namespace

SimulatedLevel::FreshStart::FreshStart(uint32_t seed) {
    engine::Settings::Install(engine::Settings());
    engine::Random::InitState(seed);
}

SimulatedLevel::SimulatedLevel(int number, uint32_t seed) : fresh_(seed) {
    // The null renderer draws nothing but answers visibility as the GL one would.
    render_ = engine::RenderSystem::CreateNull();
    render_->AttachToEngine(app_.engine(), {});
    game_ = std::make_unique<GameScene>(app_.engine(), GameSceneOptions{});
    file_ = game_->catalog().FileAt(number - 1);
    inList_ = number >= 1 && number <= game_->catalog().listedCount();
    if (!file_) return;
    // The flow root asks for this level at its start, in place of the stored one.
    game_->flow->forceLevel = true;
    game_->flow->forceLevelIndex = number - 1;
    Watch();
}

SimulatedLevel::~SimulatedLevel() {
    game_.reset();  // the scene's objects refer to the assets the game scene owns
    app_.engine().onRender = nullptr;
}

std::string SimulatedLevel::missingReason() const {
    if (file_) return {};
    return inList_ ? "its file did not load" : "no such level";
}

void SimulatedLevel::Watch() {
    GameAssets& a = game_->assets();
    a.onLevelLoaded->AddListener([this] {
        engine::GameObject* arrivedLevel = game_->currentLevel();
        if (arrived_ || !arrivedLevel) return;
        arrived_ = true;
        arrivalTime_ = engine::Time::time();
        if (onArrival) onArrival(*arrivedLevel);
    });
    a.isGamePlayStarted->AddListener([this](const bool& started) {
        if (!started || started_) return;
        started_ = true;
        startTime_ = engine::Time::time();
    });
    auto end = [this](LevelOutcome outcome) {
        if (ended_) return;  // the first verdict stands
        ended_ = true;
        outcome_ = outcome;
        endTime_ = engine::Time::time();
    };
    a.OnLevelWin->AddListener([end] { end(LevelOutcome::Win); });
    a.OnLevelFail->AddListener([end] { end(LevelOutcome::Lose); });
}

bool SimulatedLevel::WaitForArrival() {
    for (int frame = 0; file_ && frame < kLoadFrameLimit && !arrived_; ++frame) RunFrame();
    return arrived_;
}

void SimulatedLevel::QueueStartTap() {
    app_.input().QueueIdleFrames(kFramesBeforeStartTap);
    app_.input().QueueTap(kAutopilotTapPoint, 1);
}

void SimulatedLevel::RunFrame() { app_.RunFrames(1, kFrameSeconds); }

engine::GameObject* SimulatedLevel::level() const { return game_->currentLevel(); }

float SimulatedLevel::secondsPlayed() const {
    const float end = ended_ ? endTime_ : engine::Time::time();
    const float begin = started_ ? startTime_ : arrivalTime_;
    return std::max(0.0f, end - begin);
}
