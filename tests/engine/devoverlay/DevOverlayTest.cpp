// The development overlay in a real (hidden, offscreen) SDL window with the GL renderer: F1 shows and hides it, it
// costs no render pass while hidden, and while shown a press on its window is its own and never the game's, while a
// press elsewhere still goes to the claim that was there before (the interface's); keys typed into it are its own.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>

#include <string>

#include "engine/app/SdlApplication.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/devoverlay/DevOverlay.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/RenderSystem.h"
#include "support/SdlEvents.h"

namespace engine {
namespace {

constexpr int kWidth = 270, kHeight = 480;

// The interface's stand-in: it claims presses on the right half of the picture.
bool RightHalfClaim(Vector2 position) { return position.x > kWidth / 2; }

class DevOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlAppOptions window;
        window.hidden = true;
        window.vsync = false;
        window.width = kWidth;
        window.height = kHeight;
        ::testing::internal::CaptureStderr();
        const int code = app.Open(window);
        ::testing::internal::GetCapturedStderr();
        if (code != 0) GTEST_SKIP() << "no offscreen window: " << app.error();
        std::string error;
        render = RenderSystem::CreateGl(error);
        if (!render) GTEST_SKIP() << "no GL: " << error;
        camera = engine.activeScene().CreateGameObject("camera")->AddComponent<Camera>();
        input.Install();
        Input::Reset();
    }
    void TearDown() override {
        Input::SetPressClaim(nullptr);
        Input::SetBackend(nullptr);
    }
    static void PushKey(SDL_Keycode key, bool repeat = false) {
        test_support::Push(test_support::KeyEvent(SDL_KEYDOWN, key, repeat));
    }
    // One frame of the input and the picture, as the game's frame has them.
    void Frame() {
        Input::BeginFrame();
        render->Render(*camera, kWidth, kHeight);
    }

    SdlApplication app;
    Engine engine;
    std::unique_ptr<RenderSystem> render;
    Camera* camera = nullptr;
    ScriptedInput input;
};

TEST_F(DevOverlayTest, F1ShowsAndHidesItAndWhileHiddenItHasNoRenderPass) {
    const size_t passes = RenderPasses::overlayPassCount(), worldPasses = RenderPasses::worldPassCount();
    DevOverlay overlay(app, {});
    EXPECT_FALSE(overlay.shown());
    EXPECT_EQ(RenderPasses::overlayPassCount(), passes);

    PushKey(SDLK_F1);
    app.PumpEvents();
    EXPECT_TRUE(overlay.shown());
    EXPECT_EQ(RenderPasses::overlayPassCount(), passes + 1);
    EXPECT_EQ(RenderPasses::worldPassCount(), worldPasses + 1);

    PushKey(SDLK_F1, /*repeat=*/true);  // the key held down
    PushKey(SDLK_F2);
    app.PumpEvents();
    EXPECT_TRUE(overlay.shown());

    PushKey(SDLK_F1);
    app.PumpEvents();
    EXPECT_FALSE(overlay.shown());
    EXPECT_EQ(RenderPasses::overlayPassCount(), passes);
    EXPECT_EQ(RenderPasses::worldPassCount(), worldPasses);
}

TEST_F(DevOverlayTest, APressOnItsWindowIsItsOwnAndAPressElsewhereGoesToTheClaimBefore) {
    Input::SetPressClaim(&RightHalfClaim);
    DevOverlayOptions options;
    options.shown = true;
    int drawn = 0;
    options.drawPanels = [&] {
        ++drawn;
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(100, 80));
        ImGui::Begin("panel", nullptr, ImGuiWindowFlags_NoMove);
        ImGui::Text("tuning");
        ImGui::End();
    };
    DevOverlay overlay(app, std::move(options));
    Frame();
    Frame();  // ImGui places a new window in its second frame
    ASSERT_EQ(drawn, 2);

    struct Case {
        const char* what;
        Vector2 press;  // pixels, origin bottom-left
        bool claimed;
    };
    const Case cases[] = {
        {"on the panel (top left)", {50, kHeight - 40}, true},
        {"below the panel, left half: the game's", {50, kHeight - 200}, false},
        {"right half: the interface's claim says so", {200, kHeight - 200}, true},
    };
    for (const Case& c : cases) {
        input.Press(c.press);
        Frame();
        EXPECT_EQ(Input::pressClaimed(), c.claimed) << c.what;
        EXPECT_EQ(Input::GetMouseButtonDown(), !c.claimed) << c.what;
        input.Release();
        Frame();
    }

    overlay.SetShown(false);
    EXPECT_EQ(Input::pressClaim(), &RightHalfClaim) << "hidden, it hands the claim back";
    EXPECT_FALSE(overlay.WantsPress({50, kHeight - 40}));
}

TEST_F(DevOverlayTest, WhileOneOfItsFieldsTakesTypingTheKeysAreItsOwn) {
    DevOverlayOptions options;
    options.shown = true;
    char name[16] = "";
    options.drawPanels = [&] {
        ImGui::Begin("panel");
        ImGui::SetKeyboardFocusHere();
        ImGui::InputText("name", name, sizeof name);
        ImGui::End();
    };
    DevOverlay overlay(app, std::move(options));
    // The field takes the focus in the frame after it asks, and ImGui says it wants the keyboard in the next.
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(Input::keyboardCaptured()) << "the field has the keyboard";
    input.SetKey(KeyCode::Space, true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "typed into the field, not the game";
    input.SetKey(KeyCode::Space, false);
    Frame();

    overlay.SetShown(false);
    EXPECT_FALSE(Input::keyboardCaptured());
    input.SetKey(KeyCode::Space, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace engine
