#pragma once
// The one way to make a picture test: a hidden window with a GL context (GlTestContext.h), the real GL back end on
// it, and each frame read back as a Picture that the test checks at known pixels. No golden images: a test compares
// a frame with another frame, or a pixel with the colour the shader must give.
//
//   class MyPictureTest : public ::testing::Test {
//   protected:
//       void SetUp() override {
//           if (!gl.ready()) GTEST_SKIP() << gl.unavailable();
//           camera = engine::testing::AddTopDownCamera(engine.activeScene());
//       }
//       engine::testing::GlPicture gl{kWidth, kHeight};  // first: the context outlives the engine's GL objects
//       engine::Engine engine;
//       engine::Camera* camera = nullptr;
//   };
//   TEST_F(MyPictureTest, ...) { EXPECT_TRUE(Near(gl.Draw(*camera).At(10, 20), {255, 0, 0}, 2)); }
//
// The game's picture tests take the flavour (desktop OpenGL or OpenGL ES) as their parameter:
//   engine::testing::GlPicture gl{kWidth, kHeight, GetParam()};
//   INSTANTIATE_TEST_SUITE_P(OnGl, ArcPictureTest, engine::testing::GlFlavours(), engine::testing::GlFlavourName);
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/GlTestContext.h"

namespace engine::testing {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// Whether two colours are within `tolerance` of each other in red, green and blue (alpha is not compared).
inline bool Near(Rgba got, Rgba want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}
// The same as a check that says which channel is off, naming what was checked.
inline void ExpectNear(Rgba got, Rgba want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// RGBA8 pixels with the top row first, as the back end reads a frame back and as a PNG file holds them.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // x from the left, y from the top.
    Rgba At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // x from the left, y from the bottom, as screen points and the canvas count.
    Rgba AtScreen(int x, int y) const { return At(x, height - 1 - y); }

    bool operator==(const Picture&) const = default;
    // A failed comparison names the sizes rather than printing every byte.
    friend void PrintTo(const Picture& p, std::ostream* os) { *os << p.width << " x " << p.height << " picture"; }
};

// A PNG file read as RGBA8; nothing when it is not there or not a PNG.
inline std::optional<Picture> LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    Picture picture{w, h, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4)};
    stbi_image_free(pixels);
    return picture;
}

// A hidden window of the picture's size with a GL context of the flavour asked for, and the real GL back end on it.
// Where either cannot be had, ready() is false and unavailable() says why: the test skips with that reason.
class GlPicture {
public:
    GlPicture(int width, int height, GlFlavour flavour = GlFlavour::Desktop)
        : width_(width), height_(height), context_(width, height, flavour) {
        if (!context_.ok()) {
            unavailable_ = "no offscreen GL context (" + context_.error() + ")";
            return;
        }
        std::string error;
        render_ = RenderSystem::CreateGl(error);
        if (!render_) unavailable_ = "GL back end unavailable: " + error;
    }

    // Whether the context was made (the back end may still have failed to start on it).
    bool hasContext() const { return context_.ok(); }
    bool ready() const { return render_ != nullptr; }
    const std::string& unavailable() const { return unavailable_; }
    RenderSystem& render() { return *render_; }

    // One frame through `camera` at the picture's size, read back.
    Picture Draw(Camera& camera) {
        render_->Render(camera, width_, height_);
        Picture picture = ReadBack();
        EXPECT_EQ(picture.width, width_);
        EXPECT_EQ(picture.height, height_);
        return picture;
    }
    // The frame the back end drew last (by Draw, or by the engine it is attached to).
    Picture ReadBack() {
        Picture picture;
        std::string error;
        EXPECT_TRUE(render_->ReadPixels(picture.rgba, picture.width, picture.height, error)) << error;
        return picture;
    }

private:
    int width_, height_;
    GlTestContext context_;
    std::unique_ptr<RenderSystem> render_;  // after the context: goes before it
    std::string unavailable_;
};

// The main camera high above the origin looking straight down, +z towards the top of the picture, clearing to
// dark grey (51, 51, 51).
inline Camera* AddTopDownCamera(Scene& scene) {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 10, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color(0.2f, 0.2f, 0.2f, 1);
    return camera;
}

}  // namespace engine::testing
