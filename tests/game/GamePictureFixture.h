#pragma once
// For the game's picture tests: the real game scene at the phone's 540 x 960 drawn by the real GL renderer (SDL's
// offscreen driver with Mesa), on the flavour the test is given, its settings in a fresh folder of the test's own,
// and the picture read back pixel by pixel. SetUp skips with the reason when there is no GL; the test's own SetUp
// sets what the settings should hold and then starts the game.
//
//   class ArcPictureTest : public GamePictureFixture {
//       void SetUp() override { GamePictureFixture::SetUp(); if (!IsSkipped()) StartGame({}, 60); }
//   };
#include "support/GlTestContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameScene.h"

struct PictureRgb {
    float r, g, b;
    // Relative luminance of an sRGB colour, as contrast ratios use it.
    float luminance() const {
        auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
    }
};

class GamePictureFixture : public ::testing::TestWithParam<engine::testing::GlFlavour> {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        if (!context.ok()) GTEST_SKIP() << "no offscreen GL context (" << context.error() << ")";
        std::string error;
        render = engine::RenderSystem::CreateGl(error);
        if (!render) GTEST_SKIP() << "GL back end unavailable: " << error;
        engine::UiRenderer::Install();
        folder = std::filesystem::temp_directory_path() / ("tileleap-picture-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::Settings::Install(engine::Settings(folder));
    }
    void TearDown() override {
        game.reset();
        if (app) app->engine().onRender = nullptr;
        app.reset();
        render.reset();
        engine::Settings::Uninstall();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // The game scene built with `options` and run for `frames` frames.
    void StartGame(const GameSceneOptions& options, int frames) {
        app = std::make_unique<engine::HeadlessApp>();
        render->AttachToEngine(app->engine(), [](int& w, int& h) { w = kWidth, h = kHeight; });
        app->input().SetScreenSize({kWidth, kHeight});
        game = std::make_unique<GameScene>(app->engine(), options);
        app->RunFrames(frames);
    }

    std::vector<uint8_t> ReadPicture() const {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        std::string error;
        EXPECT_TRUE(render->ReadPixels(pixels, w, h, error)) << error;
        return pixels;
    }
    // The pixel at a screen point (origin bottom-left, as the camera gives them), clamped to the picture.
    static PictureRgb Pixel(const std::vector<uint8_t>& p, engine::Vector2 at) {
        const int x = std::clamp(static_cast<int>(at.x), 0, kWidth - 1);
        const int y = std::clamp(kHeight - 1 - static_cast<int>(at.y), 0, kHeight - 1);  // rows run top down
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f};
    }

    engine::testing::GlTestContext context{kWidth, kHeight, GetParam()};
    std::unique_ptr<engine::RenderSystem> render;
    std::filesystem::path folder;
    std::unique_ptr<engine::HeadlessApp> app;
    std::unique_ptr<GameScene> game;
};
