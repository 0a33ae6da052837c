#pragma once
// The colour-blind-safe look of the track's tiles, shared by every tile of a level: a palette whose kinds stay apart
// under protanopia, deuteranopia and tritanopia, and symbols that tell the kinds apart with no colour at all.
//
// The palette takes its colours from Okabe and Ito's set, made to be told apart with any common colour-vision
// deficiency:
// - forward teleports blue (#0072B2), backward ones vermilion, a red-orange (#D55E00). The usual green and red are
//   the very pair that protanopes and deuteranopes confuse; blue and orange differ along the blue-yellow axis those
//   viewers keep, and tritanopes, who lose that axis, still see the blue as teal and the orange as red. Vermilion
//   rather than Okabe and Ito's lighter orange: lit on the track that one reads as the turning pieces' yellow;
// - a tile holding a trap near-black, apart from every other kind by lightness alone, for any viewer;
// - plain tiles stay white.
// The symbols lie on the tile's face, one each side of its number: a plus on forward teleports (white on the blue),
// a minus on backward ones (black on the vermilion) and a jaw mark on a tile holding a trap (white on the near-black).
#include <memory>

#include "engine/render/Color.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

struct SafeTileLook {
    engine::Color forwardBackground{0.0f, 0.447f, 0.698f, 1};   // #0072B2
    engine::Color backwardBackground{0.835f, 0.369f, 0.0f, 1};  // #D55E00
    engine::Color trapBackground{0.15f, 0.15f, 0.17f, 1};
    engine::Color lightInk{1, 1, 1, 1};               // text and symbols on blue and near-black
    engine::Color darkInk{0.08f, 0.08f, 0.1f, 1};     // text and symbol on vermilion

    // Flat shapes lying in the x-z plane, facing up, about one unit across; and the unlit inks they are drawn in.
    std::shared_ptr<engine::Mesh> plus;
    std::shared_ptr<engine::Mesh> minus;
    std::shared_ptr<engine::Mesh> jaw;
    std::shared_ptr<engine::Material> lightInkMaterial;
    std::shared_ptr<engine::Material> darkInkMaterial;
};
