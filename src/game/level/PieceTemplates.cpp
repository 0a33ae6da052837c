/*
 * Keeps the fixed table of piece templates and finds entries by exact name.
 */
#include "game/level/PieceTemplates.h"

#include <array>

namespace {

constexpr std::array kTemplates{
    PieceTemplate{"TileTrack", PieceKind::TileTrack, {3, 0.5f, 10}},
    PieceTemplate{"Ground", PieceKind::Ground, {3, 0.5f, 4}},
    PieceTemplate{"Turn", PieceKind::Turn, {3, 0.5f, 3}},
};

}  // namespace

std::span<const PieceTemplate> PieceTemplates() { return kTemplates; }

// Null means an unknown name; otherwise the pointer stays valid for the whole run.
const PieceTemplate* FindPieceTemplate(std::string_view name) {
    for (const PieceTemplate& t : kTemplates)
        if (t.name == name) return &t;
    return nullptr;
}

// Spelled out by hand: keep it in step with kTemplates.
std::string_view PieceTemplateNames() { return "TileTrack, Ground, Turn"; }
