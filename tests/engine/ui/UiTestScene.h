#pragma once
// Small interface scenes the tests share: a canvas at the reference size (one canvas unit per pixel) with an event
// system and a scripted pointer, a button on it, and a canvas to batch.
#include <string>
#include <vector>

#include "UiTestInput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBatcher.h"

namespace engine::test {

// A canvas at the reference size (one canvas unit per pixel) with helpers to add images.
struct UiScene {
    Engine engine;
    test::ScriptedPointer pointer;
    Scene& scene = engine.activeScene();
    GameObject* root = scene.CreateGameObject("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    EventSystem* events = scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();

    UiScene() { canvas->screenSizeOverride = {1080, 1920}; }

    // An image of `size` with its bottom-left corner at `corner` (pixels).
    Image* AddImage(const char* name, Transform* parent, Vector2 corner, Vector2 size) {
        GameObject* go = scene.CreateGameObject(name, parent ? parent : root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        const auto* parentRt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
        rt->anchoredPosition = corner - (parentRt ? parentRt->GetScreenRect().min() : Vector2{0, 0});
        rt->sizeDelta = size;
        return go->AddComponent<Image>();
    }

    std::vector<std::string> NamesAt(Vector2 p) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(p, hits);
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.gameObject->name);
        return names;
    }
};

// A button at (100, 100)-(300, 200) with a click counter.
struct ButtonScene : UiScene {
    Image* image = AddImage("Button", nullptr, {100, 100}, {200, 100});
    Button* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    ButtonScene() {
        button->onClick.AddListener([this] { ++clicks; });
        Frame({0, 0}, false);
    }
    void Frame(Vector2 p, bool held, bool tapped = false) { test::Frame(engine, pointer, p, held, tapped); }
};

struct BatchScene {
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* root = scene.CreateGameObject("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    BatchScene() { canvas->screenSizeOverride = {1080, 1920}; }

    Image* AddImage(SpriteRef sprite, Transform* parent = nullptr) {
        GameObject* go = scene.CreateGameObject("Image", parent ? parent : root->transform());
        go->AddComponent<RectTransform>()->sizeDelta = {100, 100};
        auto* image = go->AddComponent<Image>();
        image->sprite = std::move(sprite);
        return image;
    }
    TextLabel* AddLabel(const char* text) {
        GameObject* go = scene.CreateGameObject("Label", root->transform());
        go->AddComponent<RectTransform>()->sizeDelta = {400, 100};
        auto* label = go->AddComponent<TextLabel>();
        label->SetText(text);
        return label;
    }
    UiMesh Build() {
        UiMesh mesh;
        BuildCanvasMesh(mesh);
        return mesh;
    }
};

}  // namespace engine::test
