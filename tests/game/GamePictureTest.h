#pragma once
// For the game's picture tests: the real game scene at the phone's 540 x 960 on settings of its own
// (GameSceneFixture), drawn by the real GL back end of the flavour the test is given (support/PictureTest.h), and
// the picture read back. A test whose settings should hold something sets them before StartGame.
//
//   class ArcPictureTest : public GamePictureTest {
//       void SetUp() override { GamePictureTest::SetUp(); if (!IsSkipped()) StartGame({}, 60); }
//   };
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameScene.h"
#include "game/GameSceneFixture.h"
#include "support/PictureTest.h"

struct PictureRgb {
    float r, g, b;
};

class GamePictureTest : public GameSceneFixture, public ::testing::WithParamInterface<engine::testing::GlFlavour> {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        GameSceneFixture::SetUp();
        if (!gl.ready()) GTEST_SKIP() << gl.unavailable();
        engine::UiRenderer::Install();
    }
    void TearDown() override {
        game.reset();
        if (app) app->engine().onRender = nullptr;
        app.reset();
        GameSceneFixture::TearDown();
    }

    // The game scene built with `options` and run for `frames` frames.
    void StartGame(const GameSceneOptions& options, int frames) {
        app = std::make_unique<engine::HeadlessApp>();
        gl.render().AttachToEngine(app->engine(), [](int& w, int& h) { w = kWidth, h = kHeight; });
        app->input().SetScreenSize({kWidth, kHeight});
        game = std::make_unique<GameScene>(app->engine(), options);
        app->RunFrames(frames);
    }

    // The colour at a screen point (origin bottom-left, as the camera gives them), clamped to the picture.
    static PictureRgb Pixel(const engine::testing::Picture& p, engine::Vector2 at) {
        const engine::testing::Rgba c = p.AtScreen(std::clamp(static_cast<int>(at.x), 0, kWidth - 1),
                                                   std::clamp(static_cast<int>(at.y), 0, kHeight - 1));
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
    }

    engine::testing::GlPicture gl{kWidth, kHeight, GetParam()};  // before the app: it outlives the game's GL objects
    std::unique_ptr<engine::HeadlessApp> app;
    std::unique_ptr<GameScene> game;
};
