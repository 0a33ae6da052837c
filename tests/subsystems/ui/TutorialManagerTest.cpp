// The tutorial hand: flip-book timing at two speeds, the one-picture loop, switching to the tapping hand, hiding,
// the caption switch and the picture's colour and size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "subsystems/ui/TutorialManager.h"
#include "subsystems/ui/TutorialType.h"

using namespace engine;
using Korvane::BoolVariable;
using Korvane::FloatVariable;
using Korvane::Managers::TutorialManager;
using Korvane::Managers::TutorialType;

namespace {

constexpr float kFrame = 1.0f / 32.0f;  // exact in binary, so 0.5 s is exactly 16 frames

class TutorialManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) aim.sprites.push_back(ProceduralSprites::MakeHand(20 + i, false));
        aim.times = {15, 15, 30};
        aim.text = "Drag to aim";
        tap.sprites = {ProceduralSprites::MakeHand(30, true)};
        tap.times = {6};
        tap.text = "Tap!";

        Scene& scene = engine.activeScene();
        GameObject* root = scene.CreateGameObject("tutorial");
        GameObject* picture = scene.CreateGameObject("hand");
        picture->transform()->SetParent(root->transform(), false);
        picture->AddComponent<RectTransform>();
        image = picture->AddComponent<Image>();
        GameObject* holder = scene.CreateGameObject("caption holder");
        holder->transform()->SetParent(root->transform(), false);
        GameObject* captionObject = scene.CreateGameObject("caption");
        captionObject->transform()->SetParent(holder->transform(), false);
        caption = captionObject->AddComponent<TextLabel>();

        tutorial = root->AddComponent<TutorialManager>();
        tutorial->tutorialColor = Color(1, 0.5f, 0, 1);
        tutorial->speedMultiplier = &speed;
        tutorial->isToShowTutorialText = &showText;
        tutorial->tutorialType = &aim;
        tutorial->tapType = &tap;
        tutorial->image = image;
        tutorial->tutorialTextUI = caption;
        tutorial->Hide();
    }
    // The picture shown after each frame, as an index into the aiming sequence (-1 for any other).
    std::vector<int> Timeline(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            engine.Tick(kFrame);
            int index = -1;
            for (size_t k = 0; k < aim.sprites.size(); ++k)
                if (image->sprite == aim.sprites[k]) index = static_cast<int>(k);
            shown.push_back(index);
        }
        return shown;
    }
    GameObject* captionHolder() const { return caption->transform()->parent()->gameObject(); }

    Engine engine;
    TutorialType aim, tap;
    FloatVariable speed{1.0f};
    BoolVariable showText{true};
    Image* image = nullptr;
    TextLabel* caption = nullptr;
    TutorialManager* tutorial = nullptr;
};

// Runs of one picture in a timeline: (picture, frames).
std::vector<std::pair<int, int>> Runs(const std::vector<int>& timeline) {
    std::vector<std::pair<int, int>> runs;
    for (int picture : timeline) {
        if (runs.empty() || runs.back().first != picture)
            runs.push_back({picture, 1});
        else
            ++runs.back().second;
    }
    return runs;
}

struct SpeedCase {
    float speed;
    std::vector<std::pair<int, int>> runs;  // picture and how many frames of 1/32 s it stays
};

class TutorialSpeeds : public TutorialManagerTest, public ::testing::WithParamInterface<SpeedCase> {};

}  // namespace

// Times 15, 15, 30 frames at 30 per second: 0.5, 0.5 and 1 s at speed 1 (16, 16, 32 frames of 1/32 s), half that at
// speed 2, then the sequence starts again. A picture changes in the frame its time runs out, so the first picture
// is on screen for one frame less after Show than its full time.
TEST_P(TutorialSpeeds, EachPictureStaysForItsFramesDividedByTheSpeedAndTheSequenceLoops) {
    speed.SetValue(GetParam().speed);
    tutorial->Show();
    const int total = [&] {
        int n = 0;
        for (const auto& run : GetParam().runs) n += run.second;
        return n;
    }();
    EXPECT_EQ(Runs(Timeline(total)), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(TutorialManager, TutorialSpeeds,
                         ::testing::Values(SpeedCase{1, {{0, 15}, {1, 16}, {2, 32}, {0, 16}, {1, 3}}},
                                           SpeedCase{2, {{0, 7}, {1, 8}, {2, 16}, {0, 8}, {1, 3}}}));

TEST_F(TutorialManagerTest, ShowPutsTheFirstPictureBelowTheCentreInTheTutorialColourAtItsOwnSize) {
    tutorial->Show();
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_EQ(image->sprite, aim.sprites[0]);
    EXPECT_EQ(image->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, -240)) << "clear of the racer's ring";
    EXPECT_EQ(image->GetComponent<RectTransform>()->sizeDelta, aim.sprites[0]->size());
    EXPECT_EQ(image->color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(caption->color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(caption->text, "Drag to aim");
    EXPECT_TRUE(captionHolder()->activeSelf());
    EXPECT_EQ(tutorial->currentTutorialType, &aim);
}

TEST_F(TutorialManagerTest, ShowTapSwitchesAtOnceToTheFirstTapPictureAtTheSamePlace) {
    tutorial->Show();
    Timeline(20);
    tutorial->ShowTap();
    EXPECT_EQ(image->sprite, tap.sprites[0]);
    EXPECT_EQ(image->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, -240));
    EXPECT_EQ(caption->text, "Tap!");
    EXPECT_EQ(tutorial->currentTutorialType, &tap);
}

TEST_F(TutorialManagerTest, AOnePictureSequenceKeepsReapplyingItsPictureWhenItsTimeRunsOut) {
    tutorial->ShowTap();
    image->sprite = nullptr;  // to see the re-application
    Timeline(6);              // 6 frames at 30 per second = 0.2 s = 6.4 frames of 1/32 s
    EXPECT_EQ(image->sprite, nullptr);
    Timeline(1);
    EXPECT_EQ(image->sprite, tap.sprites[0]);
    EXPECT_EQ(tap.index, 0);
}

TEST_F(TutorialManagerTest, HideStopsTheAnimationAndShowStartsAgainAtTheFirstPicture) {
    tutorial->Show();
    Timeline(20);
    EXPECT_EQ(image->sprite, aim.sprites[1]);
    tutorial->Hide();
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_FALSE(captionHolder()->activeSelf());
    const float left = tutorial->tempTimeFrame;
    Timeline(40);
    EXPECT_EQ(tutorial->tempTimeFrame, left);
    EXPECT_EQ(image->sprite, aim.sprites[1]);
    tutorial->Show();
    EXPECT_EQ(image->sprite, aim.sprites[0]);
    EXPECT_FLOAT_EQ(tutorial->tempTimeFrame, 0.5f);
}

TEST_F(TutorialManagerTest, WithTheCaptionSwitchedOffItsHolderStaysHiddenWhileThePictureAnimates) {
    showText.SetValue(false);
    tutorial->Show();
    EXPECT_FALSE(captionHolder()->activeSelf());
    Timeline(40);
    EXPECT_NE(image->sprite, aim.sprites[0]);
    EXPECT_FALSE(captionHolder()->activeSelf());
    EXPECT_TRUE(image->gameObject()->activeSelf());
}

TEST_F(TutorialManagerTest, TheAnimationStandsStillWhileTheGameIsPaused) {
    tutorial->Show();
    Time::SetTimeScale(0);
    Timeline(100);
    EXPECT_EQ(image->sprite, aim.sprites[0]);
    EXPECT_FLOAT_EQ(tutorial->tempTimeFrame, 0.5f);
}

TEST_F(TutorialManagerTest, TheNextPictureGetsItsWholeTimeWhateverTheLastFrameOvershot) {
    tutorial->Show();
    // Frames of 0.2 s against pictures of 0.5 s: each change overshoots by 0.1 s, which is dropped.
    std::vector<int> changes;
    SpriteRef shown = image->sprite;
    for (int frame = 1; frame <= 6; ++frame) {
        engine.Tick(0.2f);
        if (image->sprite != shown) changes.push_back(frame);
        shown = image->sprite;
    }
    EXPECT_EQ(changes, (std::vector<int>{3, 6}));
    EXPECT_EQ(image->sprite, aim.sprites[2]);
}
