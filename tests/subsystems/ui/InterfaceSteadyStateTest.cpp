// Once shown, the interface's per-frame work allocates nothing: the tutorial flipping pictures (captions and all),
// a world marker following its target, a shader fade stepping its curve, and the canvas geometry built each frame.
#include <gtest/gtest.h>

#include <memory>

// Replaces operator new for this program to count allocations, except under AddressSanitizer, which keeps its
// own books on new and delete.
#if defined(__SANITIZE_ADDRESS__)
#define TILELEAP_UI_COUNTS_ALLOCATIONS 0
#else
#define TILELEAP_UI_COUNTS_ALLOCATIONS 1
#include "support/AllocationCounter.h"
#endif
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiMesh.h"
#include "subsystems/ui/FadeManagerBehaviour.h"
#include "subsystems/ui/TutorialManager.h"
#include "subsystems/ui/TutorialType.h"
#include "subsystems/ui/UIScreenFromWorldTarget.h"

using namespace engine;
using namespace Korvane;
using namespace Korvane::Managers;

TEST(InterfaceSteadyState, AFrameOfTheAnimatedInterfaceAllocatesNothing) {
#if !TILELEAP_UI_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#else
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* cameraObject = scene.CreateGameObject("camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->SetPixelSize(1080, 1920);
    GameObject* root = scene.CreateGameObject("canvas");
    root->AddComponent<Canvas>()->screenSizeOverride = {1080, 1920};

    // The tutorial, with a caption, flipping every few frames.
    TutorialType aim;
    aim.sprites = {ProceduralSprites::Get().handTap, ProceduralSprites::Get().handDrag};
    aim.times = {2, 3};
    aim.text = "Drag to aim, release to jump";
    FloatVariable speed{1.0f};
    BoolVariable showText{true};
    GameObject* tutorialObject = scene.CreateGameObject("tutorial", root->transform());
    tutorialObject->AddComponent<RectTransform>();
    GameObject* hand = scene.CreateGameObject("hand", tutorialObject->transform());
    hand->AddComponent<RectTransform>();
    GameObject* holder = scene.CreateGameObject("caption holder", tutorialObject->transform());
    holder->AddComponent<RectTransform>()->sizeDelta = {900, 100};
    GameObject* captionObject = scene.CreateGameObject("caption", holder->transform());
    captionObject->AddComponent<RectTransform>()->Stretch();
    auto* tutorial = tutorialObject->AddComponent<TutorialManager>();
    tutorial->speedMultiplier = &speed;
    tutorial->isToShowTutorialText = &showText;
    tutorial->tutorialType = &aim;
    tutorial->image = hand->AddComponent<Image>();
    tutorial->tutorialTextUI = captionObject->AddComponent<TextLabel>();
    tutorial->Show();

    // A marker over a moving target.
    GameObject* target = scene.CreateGameObject("target");
    GameObject* markerObject = scene.CreateGameObject("marker", root->transform());
    markerObject->AddComponent<RectTransform>();
    markerObject->AddComponent<Image>()->sprite = ProceduralSprites::Get().crown;
    markerObject->AddComponent<UIScreenFromWorldTarget>()->SetTargetObject(target);

    // A slow shader fade that keeps stepping.
    BoolVariable startFaded{false};
    FloatConstant fadeSpeed{1.0f};
    VoidChannel done;
    GameObject* fadeObject = scene.CreateGameObject("fade", root->transform());
    fadeObject->SetActive(false);
    GameObject* cover = scene.CreateGameObject("cover", fadeObject->transform());
    cover->AddComponent<RectTransform>()->Stretch();
    cover->AddComponent<Image>();
    auto* fade = fadeObject->AddComponent<FadeManagerBehaviour>();
    fade->fadeMaterial = std::make_shared<Material>(Shaders::kFade, "fade");
    fade->transition = AnimationCurve::Linear(0, 0, 100, 1);
    fade->timeScale = &fadeSpeed;
    fade->startFaded = &startFaded;
    fade->SetEnabled(false);
    fadeObject->SetActive(true);
    fade->StartFadeIn(&done);

    UiMesh mesh;
    int frameNumber = 0;
    auto frame = [&] {
        target->transform()->SetPosition({static_cast<float>(frameNumber % 5), 0, 10});
        ++frameNumber;
        engine.Tick(1 / 60.0f);
        BuildCanvasMesh(mesh);
    };
    for (int i = 0; i < 20; ++i) frame();  // first layouts, every picture shown once, arrays grown

    const long long before = counting::Allocations();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(counting::Allocations() - before, 0);
    EXPECT_TRUE(fade->enabled());
    EXPECT_FALSE(mesh.empty());
#endif
}
