#pragma once
// The player's aiming arc made readable at a glance: a thick ribbon with a dark outline whose colour says what the
// leap reaches (ArcLanding.h), a ring lying on the surface the arc meets (turned to its normal) and a tint on the
// tile it meets (its surface's background, restyled by the tile when the arc leaves it, so the printed number stays
// on top).
// It reads the probe after the physics steps and changes only looks: the probe's arc and what it reports stay its
// own. Opponents have no sight; their arcs are never drawn.
//
//   Trajectory          LineRenderer, TestTrajectory, ArcSight
//     LandingMarker     a dark ring under a coloured ring (not drawn while the arc meets nothing)
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/assembly/ArcLanding.h"

class TestTrajectory;
class TileController;

class ArcSight : public engine::Component {
public:
    engine::Ref<TestTrajectory> probe;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::GameObject> marker;
    // The marker's two rings: switched on and off rather than the marker's object, which would allocate.
    engine::Ref<engine::MeshRenderer> markerEdge;
    engine::Ref<engine::MeshRenderer> markerRing;
    std::shared_ptr<engine::Material> markerColour;  // the coloured ring's own material
    ArcPalette palette;

    void LateUpdate() override;
    // What the arc reaches as last shown (Nothing while no arc is drawn).
    ArcLanding shownLanding() const { return shown_; }
    bool markerShown() const { return markerShown_; }
    // The tile whose surface is tinted now, or null.
    const engine::GameObject* tintedTile() const { return tinted_.Get(); }
    void OnDisable() override { ShowTint(nullptr); }

private:
    void Colour(ArcLanding landing);
    void ShowMarker(bool shown);
    void ShowTint(engine::GameObject* tile);

    ArcLanding shown_ = ArcLanding::Nothing;
    bool coloured_ = false;
    bool markerShown_ = false;
    engine::Ref<engine::GameObject> tinted_;
    engine::Ref<TileController> tintedLabel_;
    // The tinted block, kept with room for a tile's handful of values, so that tinting a tile in the race
    // allocates nothing.
    engine::MaterialPropertyBlock tintBlock_ = Reserved();
    static engine::MaterialPropertyBlock Reserved() {
        engine::MaterialPropertyBlock block;
        block.Reserve(8);
        return block;
    }
};

// Dresses the player's probe: pixel widths and the outline on its line, the marker and the tint under its object.
ArcSight* AddArcSight(engine::GameObject& probeObject, TestTrajectory& probe, engine::LineRenderer& line,
                      const ArcPalette& palette = {});
