#pragma once
// The injury border on the game's camera, in one call:
//
//   auto* injuryOpacity = a.set.Create<Korvane::FloatVariable>("injuryOpacity", 0.8f);
//   AddInjuryBorder(*camera.camera, {a.onLevelLoaded, a.OnLevelWin, injuryOpacity});
//
// It adds a WarningBorderController with the border material to the camera's object and shows the border for the
// player's racer: while it is caught in a trap (until it is freed), from its fall to the next level, and as a short
// flash when a tile sends it back. Each level load hooks up that level's player and clears the border; a won level
// clears it too. The racers' own effects are added with each racer (game/racer/RacerEffects.h).
//
// With the player's reduced-motion switch on, the border holds still instead of pulsing, and a step back does not
// flash it: a trap or a fall still shows the border, steady, because it is the screen-wide sign that the player's
// racer is caught or out, and taking it away would take that news with it; the step back is told by the tile's own
// flash and the move back.
#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/render/Color.h"

namespace engine {
class Camera;
}  // namespace engine
class WarningBorderController;

struct InjuryBorderAssets {
    Korvane::VoidChannel* onLevelLoaded = nullptr;  // required
    Korvane::VoidChannel* OnLevelWin = nullptr;     // may be left out
    Korvane::FloatVariable* opacity = nullptr;      // the opacity an injury shows at; required, outlives the camera
    Korvane::BoolVariable* reducedMotion = nullptr; // may be left out (the border always pulses and flashes)
};

// How the border looks; widths are fractions of the screen height, the time scale is pulses per second.
struct InjuryBorderSettings {
    engine::Color tint{0.9f, 0.05f, 0.05f, 1};
    float width = 0.04f;
    float timescale = 1.2f;
    float minOpacity = 0.4f;
    float maxOpacity = 1;
    float blurWidth = 0.06f;
    float blurOpacity = 0.5f;
    float flashTime = 0.6f;  // s of game time the border shows for a step back
};

WarningBorderController* AddInjuryBorder(engine::Camera& camera, const InjuryBorderAssets& assets,
                                         const InjuryBorderSettings& settings = {});
