#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "UiTestInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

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

using Names = std::vector<std::string>;

TEST(PointerQuery, returnsTheElementsUnderThePointTopFirst) {
    UiScene ui;
    Image* back = ui.AddImage("Back", nullptr, {0, 0}, {500, 500});
    ui.AddImage("Front", nullptr, {100, 100}, {100, 100});
    ui.AddImage("Child", back->transform(), {120, 120}, {20, 20});
    // Draw order is Back, Child (under Back), Front: Front is on top, then Back's child, then Back.
    EXPECT_EQ(ui.NamesAt({125, 125}), (Names{"Front", "Child", "Back"}));
    EXPECT_EQ(ui.NamesAt({300, 300}), (Names{"Back"}));
    EXPECT_EQ(ui.NamesAt({700, 700}), (Names{}));
}

TEST(PointerQuery, aHigherCanvasAnswersBeforeALowerOneAndEachResultCarriesItsLayer) {
    UiScene ui;
    ui.AddImage("Low", nullptr, {0, 0}, {100, 100});
    GameObject* topRoot = ui.scene.CreateGameObject("Top canvas");
    auto* top = topRoot->AddComponent<Canvas>();
    top->screenSizeOverride = {1080, 1920};
    top->sortingOrder = 10;
    Image* high = ui.AddImage("High", topRoot->transform(), {0, 0}, {100, 100});
    high->gameObject()->SetLayer(5);

    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll({50, 50}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "High");
    EXPECT_EQ(hits[0].layer, 5);
    EXPECT_EQ(hits[0].sortingOrder, 10);
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_EQ(hits[1].gameObject->name, "Low");
    EXPECT_EQ(hits[1].layer, 0);
    EXPECT_EQ(hits[1].index, 1);

    EventSystem::RaycastAll({50, 50}, hits, 1u << 5);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name, "High");
}

TEST(PointerQuery, leavesOutWhatCannotBeHit) {
    struct Case {
        const char* what;
        void (*hide)(Image& image, GameObject& parent, Canvas& canvas);
    };
    const Case cases[] = {
        {"a disabled image", [](Image& i, GameObject&, Canvas&) { i.SetEnabled(false); }},
        {"an inactive object", [](Image& i, GameObject&, Canvas&) { i.gameObject()->SetActive(false); }},
        {"an inactive parent", [](Image&, GameObject& p, Canvas&) { p.SetActive(false); }},
        {"an image with raycastTarget off", [](Image& i, GameObject&, Canvas&) { i.raycastTarget = false; }},
        {"a disabled canvas", [](Image&, GameObject&, Canvas& c) { c.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        UiScene ui;
        Image* parent = ui.AddImage("Parent", nullptr, {0, 0}, {50, 50});
        Image* target = ui.AddImage("Target", parent->transform(), {0, 0}, {100, 100});
        parent->raycastTarget = false;
        ASSERT_EQ(ui.NamesAt({75, 75}), (Names{"Target"})) << c.what;
        c.hide(*target, *parent->gameObject(), *ui.canvas);
        EXPECT_EQ(ui.NamesAt({75, 75}), (Names{})) << c.what;
    }
}

TEST(PointerQuery, theFarEdgesOfARectangleAreOutside) {
    UiScene ui;
    ui.AddImage("Box", nullptr, {100, 100}, {100, 100});
    EXPECT_EQ(ui.NamesAt({100, 100}), (Names{"Box"}));
    EXPECT_EQ(ui.NamesAt({199.9f, 199.9f}), (Names{"Box"}));
    EXPECT_EQ(ui.NamesAt({200, 150}), (Names{}));
    EXPECT_EQ(ui.NamesAt({150, 200}), (Names{}));
}

// A button at (100, 100)-(300, 200) with a click counter.
struct ButtonScene : UiScene {
    Image* image = AddImage("Button", nullptr, {100, 100}, {200, 100});
    Button* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    ButtonScene() {
        button->onClick.AddListener([this] { ++clicks; });
        Frame({0, 0}, false);
    }
    void Frame(Vector2 p, bool held) { test::Frame(engine, pointer, p, held); }
};

TEST(Button, clicksOnlyOnAReleaseOverItAfterAPressOnIt) {
    struct Step {
        Vector2 position;
        bool held;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int clicks;
    };
    const Vector2 on{150, 150}, off{600, 600};
    const Case cases[] = {
        {"press and release on it", {{on, true}, {on, false}}, 1},
        {"press on it, drag off, release off", {{on, true}, {off, true}, {off, false}}, 0},
        {"press on it, drag off and back, release on", {{on, true}, {off, true}, {on, true}, {on, false}}, 1},
        {"press off, drag on, release on", {{off, true}, {on, true}, {on, false}}, 0},
        {"held on it without a release", {{on, true}, {on, true}, {on, true}}, 0},
        {"two taps", {{on, true}, {on, false}, {on, true}, {on, false}}, 2},
    };
    for (const Case& c : cases) {
        ButtonScene ui;
        for (const Step& s : c.steps) ui.Frame(s.position, s.held);
        EXPECT_EQ(ui.clicks, c.clicks) << c.what;
    }
}

TEST(Button, aNonInteractableButtonNeverClicksAndStillBlocksWhatIsBelow) {
    ButtonScene ui;
    Image* below = ui.AddImage("Below", nullptr, {0, 0}, {1000, 1000});
    below->transform()->SetSiblingIndex(0);  // drawn first, under the button
    auto* belowButton = below->gameObject()->AddComponent<Button>();
    int belowClicks = 0;
    belowButton->onClick.AddListener([&] { ++belowClicks; });

    ui.button->SetInteractable(false);
    ui.Frame({150, 150}, true);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_EQ(belowClicks, 0);

    ui.Frame({500, 500}, true);
    ui.Frame({500, 500}, false);
    EXPECT_EQ(belowClicks, 1);
}

TEST(Button, aPressOnTheCaptionCountsAsAPressOnTheButton) {
    ButtonScene ui;
    ui.AddImage("Caption", ui.image->transform(), {120, 120}, {50, 50});
    ui.Frame({130, 130}, true);
    ui.Frame({130, 130}, false);
    EXPECT_EQ(ui.clicks, 1);
}

TEST(Button, showsThePressedSpriteOnlyWhileHeldOverIt) {
    ButtonScene ui;
    auto up = MakeSprite("up", 4, 4);
    auto down = MakeSprite("down", 4, 4);
    ui.image->sprite = up;
    ui.button->pressedSprite = down;

    ui.Frame({150, 150}, true);
    EXPECT_EQ(ui.image->activeSprite(), down.get());
    EXPECT_TRUE(ui.button->isPressed());
    ui.Frame({600, 600}, true);
    EXPECT_EQ(ui.image->activeSprite(), up.get());
    ui.Frame({150, 150}, true);
    EXPECT_EQ(ui.image->activeSprite(), down.get());
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.image->activeSprite(), up.get());
    EXPECT_FALSE(ui.button->isPressed());
    EXPECT_EQ(ui.image->sprite, up) << "the swap never touches the image's own sprite";
}

TEST(Button, aNonInteractableButtonShowsItsDisabledSprite) {
    ButtonScene ui;
    auto off = MakeSprite("off", 4, 4);
    ui.button->disabledSprite = off;
    ui.button->SetInteractable(false);
    EXPECT_EQ(ui.image->activeSprite(), off.get());
    ui.button->SetInteractable(true);
    EXPECT_EQ(ui.image->activeSprite(), nullptr);
}

TEST(Button, aButtonDeactivatedWhileHeldDoesNotClickOnRelease) {
    ButtonScene ui;
    ui.Frame({150, 150}, true);
    ui.image->gameObject()->SetActive(false);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.clicks, 0);
}

TEST(Button, aListenerMayDestroyTheButtonItClicked) {
    ButtonScene ui;
    ui.button->onClick.AddListener([&] { DestroyImmediate(ui.image->gameObject()); });
    ui.Frame({150, 150}, true);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.clicks, 1);
    ui.Frame({150, 150}, true);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.clicks, 1);
}

TEST(PointerEvents, everyHandlerOnThePressedObjectHearsPressReleaseAndClickInOrder) {
    ButtonScene ui;
    auto* events = ui.image->gameObject()->AddComponent<PointerEvents>();
    std::vector<std::string> log;
    events->onPointerDown.AddListener([&] { log.push_back("down"); });
    events->onPointerUp.AddListener([&] { log.push_back("up"); });
    events->onPointerClick.AddListener([&] { log.push_back("click"); });
    ui.button->onClick.AddListener([&] { log.push_back("button click"); });

    ui.Frame({150, 150}, true);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "button click", "click"}));

    log.clear();
    ui.Frame({150, 150}, true);
    ui.Frame({700, 700}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"})) << "released elsewhere: no click";
}

TEST(EventSystem, knowsWhichObjectHoldsThePressAndWhetherThePointerIsOverTheInterface) {
    ButtonScene ui;
    EXPECT_EQ(ui.events->pressedObject(), nullptr);
    ui.Frame({150, 150}, true);
    EXPECT_EQ(ui.events->pressedObject(), ui.image->gameObject());
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.events->pressedObject(), nullptr);
    EXPECT_TRUE(EventSystem::IsPointerOver({150, 150}));
    EXPECT_FALSE(EventSystem::IsPointerOver({700, 700}));
    EXPECT_EQ(EventSystem::current(), ui.events);
}

TEST(EventSystem, aSecondEventSystemDoesNotDeliverPressesTwice) {
    ButtonScene ui;
    ui.scene.CreateGameObject("Another")->AddComponent<EventSystem>();
    ui.Frame({150, 150}, true);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.clicks, 1);
}

struct SliderScene : UiScene {
    Image* track = AddImage("Slider", nullptr, {100, 100}, {400, 40});
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    Image* fill = AddImage("Fill", track->transform(), {100, 100}, {0, 0});
    std::vector<float> changes;
    SliderScene() {
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->fillRect = fill->rectTransform();
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        test::Frame(engine, pointer, {0, 0}, false);
    }
    void Frame(Vector2 p, bool held) { test::Frame(engine, pointer, p, held); }
};

TEST(Slider, thePointerSetsTheValueAlongTheTrackWhileDragging) {
    SliderScene ui;
    ui.Frame({200, 120}, true);   // a quarter of the way
    EXPECT_FLOAT_EQ(ui.slider->value(), 2.5f);
    ui.Frame({400, 120}, true);   // three quarters
    EXPECT_FLOAT_EQ(ui.slider->value(), 7.5f);
    ui.Frame({900, 900}, true);   // beyond the end: clamped, even off the slider
    EXPECT_FLOAT_EQ(ui.slider->value(), 10);
    ui.Frame({900, 900}, false);
    EXPECT_EQ(ui.changes, (std::vector<float>{2.5f, 7.5f, 10}));
    EXPECT_EQ(ui.fill->rectTransform()->GetScreenRect(), (Rect{100, 100, 400, 40}));
}

TEST(Slider, theFillFollowsTheValue) {
    SliderScene ui;
    ui.slider->SetValue(5);
    EXPECT_EQ(ui.fill->rectTransform()->GetScreenRect(), (Rect{100, 100, 200, 40}));
}

TEST(Slider, settingValuesClampsRoundsAndNotifiesOnlyOnChange) {
    struct Case {
        const char* what;
        bool wholeNumbers;
        float set;
        float expected;
        size_t notifications;
    };
    const Case cases[] = {
        {"inside the range", false, 3.25f, 3.25f, 1},
        {"below the minimum", false, -4, 0, 0},  // clamped to 0, which it already holds
        {"above the maximum", false, 40, 10, 1},
        {"whole numbers round", true, 3.6f, 4, 1},
        {"not a number is ignored", false, std::nanf(""), 0, 0},
    };
    for (const Case& c : cases) {
        SliderScene ui;
        ui.slider->wholeNumbers = c.wholeNumbers;
        ui.slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(ui.slider->value(), c.expected) << c.what;
        EXPECT_EQ(ui.changes.size(), c.notifications) << c.what;
    }
}

TEST(Slider, aNonInteractableSliderIgnoresThePointer) {
    SliderScene ui;
    ui.slider->interactable = false;
    ui.Frame({300, 120}, true);
    EXPECT_FLOAT_EQ(ui.slider->value(), 0);
}

TEST(Slider, setValueWithoutNotifyMovesTheValueSilently) {
    SliderScene ui;
    ui.slider->SetValueWithoutNotify(6);
    EXPECT_FLOAT_EQ(ui.slider->value(), 6);
    EXPECT_TRUE(ui.changes.empty());
}

}  // namespace
}  // namespace engine
