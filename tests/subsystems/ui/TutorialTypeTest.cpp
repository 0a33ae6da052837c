// A tutorial sequence hands out its pictures in turn, wrapping, with times in seconds of a 30-per-second animation.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ProceduralSprites.h"
#include "subsystems/ui/TutorialType.h"

using namespace engine;
using Korvane::Managers::TutorialType;

// GetSprite is called repeatedly on small sequences to check the order of pictures, the conversion
// of frame counts to seconds and the wrap at the end. The position lives in the sequence object
// itself, as index. A new sequence and one just Reset both hand out the first picture next.
TEST(TutorialType, PicturesComeInOrderThenWrapToTheFirstWithTheirTimesInSeconds) {
    TutorialType type;
    const SpriteRef a = ProceduralSprites::MakeHand(8, false);
    const SpriteRef b = ProceduralSprites::MakeHand(8, true);
    type.sprites = {a, b};
    type.times = {15, 45};
    type.text = "Drag to aim";
    struct Expected {
        SpriteRef sprite;
        float seconds;
    };
    // Two rounds over two pictures: 15 / 30 = 0.5 s and 45 / 30 = 1.5 s.
    const Expected expected[] = {{a, 0.5f}, {b, 1.5f}, {a, 0.5f}, {b, 1.5f}};
    for (const Expected& e : expected) {
        SpriteRef sprite;
        float time = 0;
        std::string text;
        type.GetSprite(sprite, time, text);
        EXPECT_EQ(sprite, e.sprite);
        EXPECT_FLOAT_EQ(time, e.seconds);
        EXPECT_EQ(text, "Drag to aim");
    }
}

TEST(TutorialType, ResetMakesTheNextPictureTheFirstAndThePositionIsSharedByEveryUser) {
    TutorialType type;
    type.sprites = {ProceduralSprites::MakeHand(8, false), ProceduralSprites::MakeHand(8, true)};
    type.times = {15, 15};
    SpriteRef sprite;
    float time = 0;
    std::string text;
    type.GetSprite(sprite, time, text);
    // index is the picture just handed out, not the next one.
    EXPECT_EQ(type.index, 0);
    type.GetSprite(sprite, time, text);
    EXPECT_EQ(type.index, 1);
    type.Reset();
    // One before the first, so the next call steps to 0.
    EXPECT_EQ(type.index, -1);
    type.GetSprite(sprite, time, text);
    EXPECT_EQ(sprite, type.sprites[0]);
}
