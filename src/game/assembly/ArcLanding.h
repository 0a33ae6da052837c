#pragma once
// What the player's aiming arc ends on, as the player needs to read it at a glance, and the colour that says so.
#include "engine/render/Color.h"

namespace engine {
class GameObject;
}  // namespace engine

enum class ArcLanding {
    Tile,              // a normal tile, plain ground or a turning piece: a safe landing
    PositiveTeleport,  // a tile that sends the racer forward
    NegativeTeleport,  // a tile that sends it back
    Target,            // a target that throws a trap ahead
    Finish,            // the finish
    Nothing,           // the arc ends in the air
};

// The kind of what a probe's arc hit (null: nothing), from the object's tag and, for a tile, its record.
ArcLanding ArcLandingOf(const engine::GameObject* hit);

// One colour per kind, bright enough for the sky and the white track once the arc's dark outline frames it.
struct ArcPalette {
    engine::Color tile{1.0f, 0.84f, 0.1f, 1};
    engine::Color positiveTeleport{0.25f, 0.9f, 0.3f, 1};
    engine::Color negativeTeleport{0.95f, 0.2f, 0.2f, 1};
    engine::Color target{1.0f, 0.5f, 0.05f, 1};
    engine::Color finish{0.75f, 0.4f, 1.0f, 1};
    engine::Color nothing{0.6f, 0.6f, 0.64f, 1};
    engine::Color outline{0.08f, 0.06f, 0.12f, 1};

    engine::Color Of(ArcLanding landing) const;
};
