#pragma once
// The interface's pictures, drawn on the CPU at start-up (the repository holds no image files).
// Icons are white where they are meant to be tinted by their image's colour (pause, sound, vibration, the
// accessibility switches, the rounded rectangle and the circle); a switch's "off" picture is its "on" picture
// crossed out (sound) or slashed (the others); the crown, the sad face and the tutorial hands carry their own colours.
#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine {

struct SpriteSet {
    SpriteRef roundedRect;   // nine-slice border at the corner radius: panels and buttons of any size
    SpriteRef roundedFrame;  // the rounded rectangle's outline, nine-sliced alike: the focus mark around a button
    SpriteRef circle;
    SpriteRef pause;
    SpriteRef soundOn;
    SpriteRef soundOff;
    SpriteRef vibrationOn;
    SpriteRef vibrationOff;
    SpriteRef colourBlindOn;    // three little tiles marked plus, minus and a jaw: the colour-blind-safe tiles
    SpriteRef colourBlindOff;
    SpriteRef reducedMotionOn;  // a ball at rest on the ground, its trail only dots: less motion
    SpriteRef reducedMotionOff;
    SpriteRef largeTextOn;      // a large and a small letter A
    SpriteRef largeTextOff;
    SpriteRef handDrag;      // tutorial hand, drag pose (aiming)
    SpriteRef handTap;       // tutorial hand, tap pose (breaking free of a trap)
    SpriteRef crown;
    SpriteRef sadEmoji;
};

class ProceduralSprites {
public:
    // Made on the first call: read from the art cache when it holds this build's set, else painted and stored.
    static const SpriteSet& Get();
    // A new set as Get makes it (each call gives fresh sprites).
    static SpriteSet MakeSet();
    // By name: "RoundedRect", "RoundedFrame", "Circle", "Pause", "SoundOn", "SoundOff", "VibrationOn", "VibrationOff",
    // "ColourBlindOn", "ColourBlindOff", "ReducedMotionOn", "ReducedMotionOff", "LargeTextOn", "LargeTextOff",
    // "HandDrag", "HandTap", "Crown", "SadEmoji". Null for any other name.
    static SpriteRef Find(std::string_view name);

    // The generators, at any size (pixels).
    static SpriteRef MakeRoundedRect(int size, int cornerRadius);
    static SpriteRef MakeRoundedFrame(int size, int cornerRadius, int thickness);
    static SpriteRef MakeCircle(int size);
    static SpriteRef MakePause(int size);
    static SpriteRef MakeSound(int size, bool on);
    static SpriteRef MakeVibration(int size, bool on);
    static SpriteRef MakeColourBlindTiles(int size, bool on);
    static SpriteRef MakeReducedMotion(int size, bool on);
    static SpriteRef MakeLargeText(int size, bool on);
    static SpriteRef MakeHand(int size, bool tapPose);
    static SpriteRef MakeCrown(int size);
    static SpriteRef MakeSadEmoji(int size);
};

}  // namespace engine
