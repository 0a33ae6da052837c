/*
 * Checks which interface elements lie under a point, which object receives a press, and which
 * presses are hidden from the game. The PointerQuery tests place images and read the hit list at
 * once, without running a frame. The EventSystem tests run Frame first, which feeds the pointer
 * state through the event system, and then compare two views of the same input: the raw one the
 * interface uses and the filtered one the game gets. The claim on a press links the two, as it
 * decides what the filtered view leaves out. Ordering matters throughout, both for hits, topmost
 * first, and for the events of one press.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
namespace {

using namespace engine::test;

using Names = std::vector<std::string>;

// The primary pointer in this frame: as the game sees it, or (raw) as the interface does.
struct Seen {
    bool down, held, up;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of frames at once.
    bool operator==(const Seen&) const = default;
};
Seen GameSees() { return {Input::GetMouseButtonDown(), Input::GetMouseButton(), Input::GetMouseButtonUp()}; }
Seen InterfaceSees() { return {Input::GetRawButtonDown(), Input::GetRawButton(), Input::GetRawButtonUp()}; }

TEST(PointerQuery, ReturnsTheElementsUnderThePointTopFirst) {
    UiScene ui;
    Image* back = ui.AddImage("Back", nullptr, {0, 0}, {500, 500});
    ui.AddImage("Front", nullptr, {100, 100}, {100, 100});
    ui.AddImage("Child", back->transform(), {120, 120}, {20, 20});
    // Draw order is Back, Child (under Back), Front: Front is on top, then Back's child, then Back.
    EXPECT_EQ(ui.NamesAt({125, 125}), (Names{"Front", "Child", "Back"}));
    // Back spans 0..500, Front 100..200 and Child 120..140, so this point is in Back alone, and
    // (700, 700) is in none of them.
    EXPECT_EQ(ui.NamesAt({300, 300}), (Names{"Back"}));
    EXPECT_EQ(ui.NamesAt({700, 700}), (Names{}));
}

TEST(PointerQuery, AHigherCanvasAnswersBeforeALowerOneAndEachResultCarriesItsLayer) {
    UiScene ui;
    ui.AddImage("Low", nullptr, {0, 0}, {100, 100});
    GameObject* topRoot = ui.scene.CreateGameObject("Top canvas");
    auto* top = topRoot->AddComponent<Canvas>();
    top->screenSizeOverride = {1080, 1920};
    // Both images cover the same square on different canvases, so the sorting order alone puts
    // High first.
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

    // The third argument is a bit mask of layers: bit 5 keeps High and drops Low on layer 0. The
    // vector still holds two results from the call above, so a size of 1 also shows that old
    // results are replaced, not appended to.
    EventSystem::RaycastAll({50, 50}, hits, 1u << 5);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name, "High");
}

TEST(PointerQuery, LeavesOutWhatCannotBeHit) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each gets the objects of the current case's scene as arguments.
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
        // The parent must not answer for itself, or it could appear in the lists. Turning off its
        // raycastTarget does not affect the child, which is still hit at (75, 75), a point outside
        // the parent's own 50 x 50 rectangle.
        parent->raycastTarget = false;
        // Checking the hit first makes sure that the empty list below is due to hide and not to a
        // misplaced target.
        ASSERT_EQ(ui.NamesAt({75, 75}), (Names{"Target"})) << c.what;
        c.hide(*target, *parent->gameObject(), *ui.canvas);
        EXPECT_EQ(ui.NamesAt({75, 75}), (Names{})) << c.what;
    }
}

TEST(PointerQuery, TheFarEdgesOfARectangleAreOutside) {
    UiScene ui;
    ui.AddImage("Box", nullptr, {100, 100}, {100, 100});
    // The rectangle is half-open: 100 <= x < 200, and the same for y. Two boxes side by side
    // therefore never both claim a point on their shared edge.
    EXPECT_EQ(ui.NamesAt({100, 100}), (Names{"Box"}));
    EXPECT_EQ(ui.NamesAt({199.9f, 199.9f}), (Names{"Box"}));
    EXPECT_EQ(ui.NamesAt({200, 150}), (Names{}));
    EXPECT_EQ(ui.NamesAt({150, 200}), (Names{}));
}

TEST(EventSystem, KnowsWhichObjectHoldsThePressAndWhetherThePointerIsOverTheInterface) {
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

TEST(EventSystem, ASecondEventSystemDoesNotDeliverPressesTwice) {
    ButtonScene ui;
    // Two enabled event systems now see the same frames; if both delivered the press and release,
    // the button could count two clicks.
    ui.scene.CreateGameObject("Another")->AddComponent<EventSystem>();
    ui.Frame({150, 150}, true);
    ui.Frame({150, 150}, false);
    EXPECT_EQ(ui.clicks, 1);
}

TEST(EventSystem, APressThatBeginsOverTheInterfaceIsHiddenFromTheGameUntilItsRelease) {
    struct Case {
        const char* what;
        Vector2 press, release;  // the pointer moves from the one to the other while held
        bool claimed;
    };
    // Who owns a press is settled where it begins. Dragging off the button does not hand it to the
    // game, and dragging onto the button does not take it away from the game.
    const Case cases[] = {
        {"on the button, released on it", {150, 150}, {150, 150}, true},
        {"on the button, dragged off it", {150, 150}, {700, 700}, true},
        {"beside it, dragged onto it", {700, 700}, {150, 150}, false},
    };
    for (const Case& c : cases) {
        ButtonScene ui;
        std::vector<Seen> game, raw;
        // Both views describe the latest frame only, so they must be recorded after each Frame
        // call, before the next one overwrites them.
        auto frame = [&](Vector2 p, bool held) {
            ui.Frame(p, held);
            game.push_back(GameSees());
            raw.push_back(InterfaceSees());
        };
        frame(c.press, true);
        frame(c.release, true);
        frame(c.release, false);
        // Each entry is {down, held, up}: the press frame, the drag frame and the release frame.
        // In a claimed case the game gets three empty frames, so it never sees a release without
        // its press.
        const std::vector<Seen> press = {{true, true, false}, {false, true, false}, {false, false, true}};
        const std::vector<Seen> nothing(3, Seen{false, false, false});
        EXPECT_EQ(raw, press) << c.what << ": the interface sees every press";
        EXPECT_EQ(game, c.claimed ? nothing : press) << c.what;
        // This is read after the release frame: the claim must last through that frame, or the
        // game would see the up edge.
        EXPECT_EQ(Input::pressClaimed(), c.claimed) << c.what;
    }
}

TEST(EventSystem, ATapInsideOneFrameIsClaimedAsAWholeAndARepressSplitsTheClaimBetweenItsTwoPresses) {
    struct Case {
        const char* what;
        Vector2 before;  // held there in the frame before; (-1, -1): nothing held
        Vector2 at;      // a press and a release inside the frame, here
        Seen game;       // what the game sees in that frame
        int clicks;
    };
    const Vector2 on{150, 150}, off{700, 700}, none{-1, -1};
    // In the third case the press held on the button is claimed, so its release is hidden, while
    // the new press beside it gives the game down and held: {true, true, false}. The fourth is the
    // reverse: the game gets the end of its own press, and the new press is claimed: {false,
    // false, true}. Neither clicks, because no press is both begun and released on the button.
    const Case cases[] = {
        {"a tap on the button: the interface's, and a click", none, on, {false, false, false}, 1},
        {"a tap beside it: the game's", none, off, {true, false, true}, 0},
        // Held, then released and pressed again: the release ends the earlier press, the press begins a new one.
        {"held on it, pressed again beside it", on, off, {true, true, false}, 0},
        {"held beside it, pressed again on it", off, on, {false, false, true}, 0},
    };
    for (const Case& c : cases) {
        ButtonScene ui;
        // The point (-1, -1) marks a case with no earlier frame, so the tap starts from an idle
        // pointer.
        const bool heldBefore = c.before != none;
        if (heldBefore) ui.Frame(c.before, true);
        // Passing heldBefore as the held state means that a plain tap ends the frame released,
        // while a re-press ends it held. The raw view below expects the same value in its middle
        // field.
        ui.Frame(c.at, heldBefore, true);
        EXPECT_EQ(GameSees(), c.game) << c.what;
        EXPECT_EQ(InterfaceSees(), (Seen{true, heldBefore, true})) << c.what << ": the interface sees both edges";
        EXPECT_EQ(ui.clicks, c.clicks) << c.what;
    }
}

TEST(EventSystem, WithoutAnEnabledEventSystemNoPressIsClaimed) {
    ButtonScene ui;
    ui.events->SetEnabled(false);
    // The pointer is on the button, yet the game sees the press, since nothing was enabled to
    // claim it.
    ui.Frame({150, 150}, true);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::pressClaim(), nullptr);
}

TEST(PointerEvents, EveryHandlerOnThePressedObjectHearsPressReleaseAndClickInOrder) {
    ButtonScene ui;
    // PointerEvents joins the scene's existing Button on the same object, and both must hear the
    // click; the expected log has the button's listener before this component's.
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
    // The object that took the press still hears the release when the pointer is elsewhere, so a
    // handler can undo its pressed state. The click additionally needs the release to be over the
    // object.
    ui.Frame({700, 700}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"})) << "released elsewhere: no click";
}

}  // namespace
}  // namespace engine
