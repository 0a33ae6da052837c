// A steady interface frame allocates nothing: building the canvas and scene-label geometry again, and feeding
// the pointer to a held button, reuse the storage of earlier frames.
#include <gtest/gtest.h>

#include <string>

// Replaces operator new for this program to count allocations, except under AddressSanitizer, which keeps its
// own books on new and delete and reports the replacement as a mismatch.
#if defined(__SANITIZE_ADDRESS__)
#define TILELEAP_UI_COUNTS_ALLOCATIONS 0
#else
#define TILELEAP_UI_COUNTS_ALLOCATIONS 1
#include "support/AllocationCounter.h"
#endif
#include "UiTestInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBatcher.h"

namespace engine {
namespace {

TEST(UiSteadyState, ARepeatedFrameAllocatesNothing) {
#if !TILELEAP_UI_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#else
    Engine engine;
    test::ScriptedPointer pointer;
    Scene& scene = engine.activeScene();
    GameObject* root = scene.CreateGameObject("Canvas");
    root->AddComponent<Canvas>()->screenSizeOverride = {1080, 1920};
    scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    for (int i = 0; i < 10; ++i) {
        GameObject* go = scene.CreateGameObject("Button", root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = {0, static_cast<float>(i * 150 - 700)};
        rt->sizeDelta = {400, 120};
        auto* image = go->AddComponent<Image>();
        image->sprite = ProceduralSprites::Get().roundedRect;
        image->type = ImageType::Sliced;
        go->AddComponent<Button>()->pressedSprite = ProceduralSprites::Get().circle;
        GameObject* caption = scene.CreateGameObject("Caption", go->transform());
        caption->AddComponent<RectTransform>()->Stretch();
        caption->AddComponent<TextLabel>()->SetText("Level <b>" + std::to_string(i + 1) + "</b> of the long tutorial road");
    }
    for (int i = 0; i < 5; ++i) {
        GameObject* go = scene.CreateGameObject("Tile number");
        go->transform()->SetPosition({static_cast<float>(i), 0, 0});
        go->AddComponent<TextLabel>()->SetText(std::to_string(i));
    }

    UiMesh canvasMesh, worldMesh;
    auto frame = [&](Vector2 p) {
        test::Frame(engine, pointer, p, true);
        BuildCanvasMesh(canvasMesh);
        BuildWorldLabelMesh(worldMesh);
    };
    // Warm up: first layouts, first growth of every array, a press on the lowest button.
    for (int i = 0; i < 3; ++i) frame({540, 260 + static_cast<float>(i)});

    const long long before = counting::Allocations();
    for (int i = 0; i < 20; ++i) frame({540 + static_cast<float>(i % 7), 260 + static_cast<float>(i % 5)});
    EXPECT_EQ(counting::Allocations() - before, 0);
    EXPECT_FALSE(canvasMesh.empty());
    EXPECT_FALSE(worldMesh.empty());
#endif
}

}  // namespace
}  // namespace engine
