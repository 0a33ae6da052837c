/*
 * Plays pointer input into a scene with one button, frame by frame, and checks the clicks counted,
 * the sprite shown and what happens when the button changes mid-press. A fresh ButtonScene per
 * test holds the pointer state between Frame calls, so their order matters: a press is a step from
 * not held to held, a release the step back. A click therefore takes two frames, unless the tapped
 * flag puts both edges into one. The point (150, 150) lies on the button, while (500, 500) and
 * (600, 600) lie beside it.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"

namespace engine {
namespace {

using namespace engine::test;

TEST(Button, ClicksOnlyOnAReleaseOverItAfterAPressOnIt) {
    struct Step {
        Vector2 position;
        bool held;
        bool tapped = false;  // a press and a release inside the frame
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
        {"a tap inside one frame on it", {{on, false, true}}, 1},
        {"a tap inside one frame beside it", {{off, false, true}}, 0},
        {"held on it, released and pressed again in one frame, released", {{on, true}, {on, true, true}, {on, false}},
         2},
    };
    for (const Case& c : cases) {
        // A new scene per case keeps a press still held at the end of one case, as in "held on it
        // without a release", from leaking into the next.
        ButtonScene ui;
        // In the last case, frame 1 presses; frame 2 is held and tapped, so its release completes
        // the first click and its press starts another; frame 3 releases for the second click,
        // giving 2.
        for (const Step& s : c.steps) ui.Frame(s.position, s.held, s.tapped);
        EXPECT_EQ(ui.clicks, c.clicks) << c.what;
    }
}

TEST(Button, ANonInteractableButtonNeverClicksAndStillBlocksWhatIsBelow) {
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

    // This point is outside the button but inside the 1000 x 1000 image, so the click proves the
    // lower button works and that the zero above came from being blocked.
    ui.Frame({500, 500}, true);
    ui.Frame({500, 500}, false);
    EXPECT_EQ(belowClicks, 1);
}

TEST(Button, APressOnTheCaptionCountsAsAPressOnTheButton) {
    ButtonScene ui;
    // The caption spans 120..170 on both axes and, as a child, is drawn over the button, so it is
    // what the pointer hits. It has no handler of its own, so the press has to reach the button on
    // its parent.
    ui.AddImage("Caption", ui.image->transform(), {120, 120}, {50, 50});
    ui.Frame({130, 130}, true);
    ui.Frame({130, 130}, false);
    EXPECT_EQ(ui.clicks, 1);
}

TEST(Button, ShowsThePressedSpriteOnlyWhileHeldOverIt) {
    ButtonScene ui;
    auto up = MakeSprite("up", 4, 4);
    auto down = MakeSprite("down", 4, 4);
    ui.image->sprite = up;
    ui.button->pressedSprite = down;

    ui.Frame({150, 150}, true);
    EXPECT_EQ(ui.image->activeSprite(), down.get());
    EXPECT_TRUE(ui.button->isPressed());
    // The press is still alive while the pointer is away: the normal sprite comes back here, and
    // returning in the next frame shows the pressed one again without a new press.
    ui.Frame({600, 600}, true);
    EXPECT_EQ(ui.image->activeSprite(), up.get());
    ui.Frame({150, 150}, true);
    EXPECT_EQ(ui.image->activeSprite(), down.get());
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.image->activeSprite(), up.get());
    EXPECT_FALSE(ui.button->isPressed());
    EXPECT_EQ(ui.image->sprite, up) << "the swap never touches the image's own sprite";
}

TEST(Button, ANonInteractableButtonShowsItsDisabledSprite) {
    ButtonScene ui;
    auto off = MakeSprite("off", 4, 4);
    ui.button->disabledSprite = off;
    ui.button->SetInteractable(false);
    // No frame runs between the change and this check, so the swap must not wait for the next
    // input update.
    EXPECT_EQ(ui.image->activeSprite(), off.get());
    ui.button->SetInteractable(true);
    // The image was given no sprite of its own, so taking the disabled sprite away leaves null.
    EXPECT_EQ(ui.image->activeSprite(), nullptr);
}

TEST(Button, AButtonDeactivatedWhileHeldDoesNotClickOnRelease) {
    ButtonScene ui;
    ui.Frame({150, 150}, true);
    // The object goes inactive between press and release, so the release at the same point must
    // not complete the click.
    ui.image->gameObject()->SetActive(false);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.clicks, 0);
}

TEST(Button, AListenerMayDestroyTheButtonItClicked) {
    ButtonScene ui;
    // The listener destroys the object that owns the event being invoked, so the dispatch must not
    // touch the button afterwards. From then on ui.image and ui.button dangle, which is why the
    // rest of the test reads nothing but ui.clicks.
    ui.button->onClick.AddListener([&] { DestroyImmediate(ui.image->gameObject()); });
    ui.Frame({150, 150}, true);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.clicks, 1);
    ui.Frame({150, 150}, true);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.clicks, 1);
}

}  // namespace
}  // namespace engine
