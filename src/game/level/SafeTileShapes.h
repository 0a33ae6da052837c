#pragma once
// The colour-blind-safe look of the tiles (race/board/SafeTileLook.h) with its symbols built: flat meshes lying on
// a tile's face, facing up, one unit across (x and z from -0.5 to 0.5), and the two unlit inks they are drawn in.
//   plus    a cross of two bars          (forward teleports)
//   minus   one bar across               (backward teleports)
//   jaw     two rows of teeth biting     (a tile holding a trap)
#include <memory>

#include "subsystems/race/board/SafeTileLook.h"

std::shared_ptr<const SafeTileLook> MakeSafeTileLook();
