// The pause button: the stored sound and vibration switches, the open / close presses, hiding at the level's end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "subsystems/ui/PauseMangerBehaviour.h"

using namespace engine;
using Korvane::BoolConstant;
using Korvane::BoolVariable;
using Korvane::VoidChannel;
using Korvane::Managers::PauseMangerBehaviour;

namespace {

// The component ties a button's picture to a shared open flag, two channels and two switches kept
// in the settings store. Each case fills the store or the shared variables first, then calls
// Build, which activates the object and so loads the switches, and then presses the button or
// calls its methods. The store is installed afresh for each case and removed after it, so nothing
// stored carries over.
class PauseMangerBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Install(Settings()); }  // in memory: nothing stored yet
    void TearDown() override { Settings::Uninstall(); }

    // Fields first, then activation: the switches are loaded when the component is created.
    PauseMangerBehaviour* Build(bool hideOnEnd = true) {
        // The component gets a pointer to this constant, so it has to exist before the fields are
        // set.
        hide.emplace(hideOnEnd);
        GameObject* object = engine.activeScene().CreateGameObject("pause button");
        object->SetActive(false);
        image = object->AddComponent<Image>();
        pause = object->AddComponent<PauseMangerBehaviour>();
        pause->onOpenPanel = &open;
        pause->onClosePanel = &close;
        pause->isOpen = &isOpen;
        pause->AudioStatus = &audio;
        pause->VibrationStatus = &vibration;
        pause->isToHideOnEndScreen = &*hide;
        pause->spritePauseUp = up;
        pause->spritePauseDown = down;
        pause->imageButtonPause = image;
        // Both listeners write to one list, so a case can check the order of the messages as well
        // as their number.
        open.AddListener([this] { said.push_back("open"); });
        close.AddListener([this] { said.push_back("close"); });
        object->SetActive(true);
        return pause;
    }

    Engine engine;
    VoidChannel open, close;
    BoolVariable isOpen;
    // Start opposite to the first-launch answer so that loading is seen to write them.
    BoolVariable audio{false};
    BoolVariable vibration{false};
    // A constant is changed here by building a new one in the same optional. That reuses the same
    // storage, so the pointer given to the component still leads to the current value.
    std::optional<BoolConstant> hide;
    SpriteRef up = ProceduralSprites::MakePause(16);
    SpriteRef down = ProceduralSprites::MakeCircle(16);
    Image* image = nullptr;
    PauseMangerBehaviour* pause = nullptr;
    std::vector<std::string> said;
};

// Two optional stored numbers and the switch values they should load as. An empty optional leaves
// the key out of the store, which is not the same as storing 0.
struct StoredSwitches {
    const char* name;
    std::optional<int> audioON;      // nothing: key missing
    std::optional<int> vibrationON;
    bool audio;
    bool vibration;
};

class SwitchLoading : public PauseMangerBehaviourTest, public ::testing::WithParamInterface<StoredSwitches> {};

}  // namespace

// The keys have to be stored before Build, because that is when they are read.
TEST_P(SwitchLoading, TheSwitchesReadOnlyAStoredOneAsOnAndAMissingKeyAsOn) {
    const StoredSwitches& c = GetParam();
    if (c.audioON) Settings::Get().SetInt("audioON", *c.audioON);
    if (c.vibrationON) Settings::Get().SetInt("vibrationON", *c.vibrationON);
    Build();
    EXPECT_EQ(audio.Value(), c.audio);
    EXPECT_EQ(vibration.Value(), c.vibration);
}

// Only a stored 1 counts as on, so 2 and -1 both load as off, while a missing key loads as on. The
// mixed rows show that each switch is read from its own key.
INSTANTIATE_TEST_SUITE_P(
    PauseMangerBehaviour, SwitchLoading,
    ::testing::Values(StoredSwitches{"FirstLaunch", std::nullopt, std::nullopt, true, true},
                      StoredSwitches{"BothOn", 1, 1, true, true},
                      StoredSwitches{"SoundStoredOff", 0, std::nullopt, false, true},
                      StoredSwitches{"VibrationStoredAsTwo", std::nullopt, 2, true, false},
                      StoredSwitches{"NegativeValues", -1, -1, false, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PauseMangerBehaviourTest, SaveStoresEachSwitchAsOneOrZero) {
    Build();
    audio.SetValue(false);
    vibration.SetValue(true);
    pause->Save();
    // The fallback of -5 is a value Save does not write, so a missing key cannot pass for a stored
    // 0.
    EXPECT_EQ(Settings::Get().GetInt("audioON", -5), 0);
    EXPECT_EQ(Settings::Get().GetInt("vibrationON", -5), 1);
}

// First-launch defaults go to the shared variables only; the keys stay absent until something
// saves them.
TEST_F(PauseMangerBehaviourTest, LoadingTheSwitchesWritesNothingToTheStore) {
    Build();
    EXPECT_FALSE(Settings::Get().HasKey("audioON"));
    EXPECT_FALSE(Settings::Get().HasKey("vibrationON"));
}

// The open flag, the picture on the image, the sprite the component reports and the channel must
// all change together on each press. The whole list is compared, so a repeated or extra message
// would fail too.
TEST_F(PauseMangerBehaviourTest, TwoPressesOpenThenCloseThePanelWithTheMatchingPictures) {
    Build();
    pause->ClickedPauseButton();
    EXPECT_TRUE(isOpen.Value());
    EXPECT_EQ(image->sprite, down);
    EXPECT_EQ(pause->GetPauseButtonSprite(), down);
    EXPECT_EQ(said, (std::vector<std::string>{"open"}));
    pause->ClickedPauseButton();
    EXPECT_FALSE(isOpen.Value());
    EXPECT_EQ(image->sprite, up);
    EXPECT_EQ(pause->GetPauseButtonSprite(), up);
    EXPECT_EQ(said, (std::vector<std::string>{"open", "close"}));
}

TEST_F(PauseMangerBehaviourTest, ThePanelStateStartsAsTheSharedVariableHoldsIt) {
    // Set before Build, so the component starts with the panel open and the very first press
    // closes it.
    isOpen.SetValue(true);
    Build();
    pause->ClickedPauseButton();
    EXPECT_EQ(said, (std::vector<std::string>{"close"}));
}

TEST_F(PauseMangerBehaviourTest, TheButtonHidesAtTheLevelsEndOnlyWhenAskedTo) {
    Build(/*hideOnEnd=*/false);
    pause->HideOnEndScreen();
    EXPECT_TRUE(image->gameObject()->activeSelf());
    // The component is not rebuilt, so the second call hiding the button shows that the setting is
    // read at each call and not kept from the start.
    hide.emplace(true);
    pause->HideOnEndScreen();
    EXPECT_FALSE(image->gameObject()->activeSelf());
}
