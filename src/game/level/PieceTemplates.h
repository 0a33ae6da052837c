#pragma once
// The built-in piece templates a level file may name. A template name only ever selects an entry of this
// fixed table; it is never turned into a path.
#include <span>
#include <string_view>

#include "engine/math/Math.h"

enum class PieceKind {
    TileTrack,  // a ground piece carrying numbered tiles (TilePlacer)
    Ground,     // plain ground (tag "Ground")
    Turn,       // a turning piece (tag "Turn", GroundHandler)
};

struct PieceTemplate {
    std::string_view name;
    PieceKind kind;
    // Width, thickness and length of the piece's surface box when the level gives no trackScale.
    engine::Vector3 defaultTrackScale;
};

std::span<const PieceTemplate> PieceTemplates();
const PieceTemplate* FindPieceTemplate(std::string_view name);
// "TileTrack, Ground, Turn": for error messages.
std::string_view PieceTemplateNames();
