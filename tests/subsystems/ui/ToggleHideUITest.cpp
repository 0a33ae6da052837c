// The hide switch: whole hierarchies hidden and shown, the argument of SetState taken as it is, and the switch's
// own object recoloured instead of hidden.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "subsystems/ui/ToggleHideUI.h"

using namespace engine;

namespace {

// A three-level hierarchy, a lone object and a switch with a caption below it show how far the
// switch's state reaches. SetUp lists only panel and other, so child and grandchild can change
// only through their ancestor. The tests call Toggle or SetState and read the active flag of each
// object, except where the switch itself joins the list and colours are read too.
class ToggleHideUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& scene = engine.activeScene();
        panel = scene.CreateGameObject("panel");
        child = scene.CreateGameObject("child");
        child->transform()->SetParent(panel->transform(), false);
        grandchild = scene.CreateGameObject("grandchild");
        grandchild->transform()->SetParent(child->transform(), false);
        other = scene.CreateGameObject("other");
        self = scene.CreateGameObject("switch");
        selfImage = self->AddComponent<Image>();
        GameObject* captionObject = scene.CreateGameObject("caption");
        captionObject->transform()->SetParent(self->transform(), false);
        caption = captionObject->AddComponent<TextLabel>();
        toggle = self->AddComponent<ToggleHideUI>();
        toggle->images = {panel, other};
    }
    // Asks all four objects one by one, so a single one left hidden makes it false.
    bool AllShown() const {
        return panel->activeSelf() && child->activeSelf() && grandchild->activeSelf() && other->activeSelf();
    }
    // Not the negation of AllShown: with some objects shown and others hidden both are false, so a
    // half-applied state fails either check.
    bool NoneShown() const {
        return !panel->activeSelf() && !child->activeSelf() && !grandchild->activeSelf() && !other->activeSelf();
    }

    Engine engine;
    GameObject* panel = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
    GameObject* other = nullptr;
    GameObject* self = nullptr;
    Image* selfImage = nullptr;
    TextLabel* caption = nullptr;
    ToggleHideUI* toggle = nullptr;
};

}  // namespace

TEST_F(ToggleHideUITest, ToggleHidesEveryListedHierarchyAndASecondToggleBringsItAllBack) {
    child->SetActive(false);  // a hidden descendant comes back shown: the whole hierarchy gets one state
    // The first Toggle hides, so the switch begins in the shown state without being set.
    toggle->Toggle();
    EXPECT_FALSE(toggle->state);
    EXPECT_TRUE(NoneShown());
    toggle->Toggle();
    EXPECT_TRUE(AllShown());
}

TEST_F(ToggleHideUITest, SetStateStoresItsArgumentUnchangedTrueShowingTheObjects) {
    toggle->SetState(false);
    EXPECT_TRUE(NoneShown());
    toggle->SetState(true);
    EXPECT_TRUE(toggle->state);
    EXPECT_TRUE(AllShown());
}

TEST_F(ToggleHideUITest, NothingIsAppliedAtStart) {
    // With other hidden and panel shown the list is in a mixed state, so applying either state
    // during the tick would alter one of them.
    other->SetActive(false);
    engine.Tick(1 / 60.0f);
    EXPECT_FALSE(other->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(ToggleHideUITest, TheSwitchsOwnObjectTurnsTransparentInsteadOfInactiveAndCanBeToggledBack) {
    toggle->images.push_back(self);
    toggle->Toggle();
    EXPECT_TRUE(self->activeSelf());
    EXPECT_TRUE(caption->gameObject()->activeSelf());
    EXPECT_EQ(selfImage->color, Color::Clear());
    EXPECT_EQ(caption->color, Color::Clear());
    toggle->Toggle();
    // The image comes back white and the caption black: the two kinds of element do not share one
    // shown colour.
    EXPECT_EQ(selfImage->color, Color::White());
    EXPECT_EQ(caption->color, Color::Black());
    EXPECT_TRUE(AllShown());
}
