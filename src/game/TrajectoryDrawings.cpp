/*
 * Builds trajectory drawings for the current level and switches them on and off, in development
 * builds only. AddTrajectoryDrawings creates the component and ties it to level loading. Showing
 * runs Build before Switch, because Switch reaches only parts that exist; while hidden, a newly
 * loaded level gets no drawings until they are shown.
 */
#include "game/TrajectoryDrawings.h"

#include <cstdlib>
#include <string_view>

#include "common/BuildFlags.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/drawings/DrawingsPanel.h"

namespace {
}  // namespace

void TrajectoryDrawings::SetShown(bool shown) {
    shown_ = shown;
    if (shown) Build();
    Switch(shown);
}

void TrajectoryDrawings::OnLevelLoaded() {
    if (!shown_) return;
    Build();
    Switch(true);
}

void TrajectoryDrawings::OnDestroy() {
    if (aside_ && engine::Engine::Exists()) engine::Engine::Get().UnloadScene(*aside_);
    aside_ = nullptr;
}

void TrajectoryDrawings::Build() {
    if (!panel_ && assets.canvas) {
        panel_ = BuildDrawingsPanel(*assets.canvas, {"dot floor", &dotFloor, 0, 1}, {"power", &power, 0, kMaxPower});
    }
    engine::GameObject* level = assets.currentLevelObject ? assets.currentLevelObject->Value().Get() : nullptr;
    if (!level || level->isDestroying()) return;
    // Hiding and showing again keeps the drawings, but a lost root forces a rebuild even for the
    // same level.
    if (builtFor_ == level && level_.root) return;
    if (!aside_) aside_ = &engine::Engine::Get().CreateScene("Drawings");
    if (engine::GameObject* old = level_.aside.Get()) aside_->Destroy(old);  // the last level's, at the frame's end
    // Passes addresses of this component's own fields, among them the `dotFloor` and `power` given
    // to the panel, so both work on the same values.
    const DrawingAssets wiring{assets.isGamePlayStarted, &controllerVelocity, &controllerTarget, &power,
                               &dotStep,                 &dotFloor,           &dotRadius};
    level_ = BuildLevelDrawings(*level, *aside_, wiring);
    builtFor_ = level;
}

void TrajectoryDrawings::Switch(bool on) {
    for (const engine::Ref<engine::GameObject>& part : {level_.root, level_.controller, level_.aside, panel_})
        if (engine::GameObject* go = part.Get()) go->SetActive(on);
    if (aside_) aside_->autoSimulation = on;
}

TrajectoryDrawings* AddTrajectoryDrawings(engine::Scene& scene, const TrajectoryDrawingsAssets& assets) {
    if (!Korvane::BuildFlags::isDevelopmentBuild()) return nullptr;
    auto* drawings = scene.CreateGameObject("TrajectoryDrawings")->AddComponent<TrajectoryDrawings>();
    // Set before SetShown below, which builds at once from these assets.
    drawings->assets = assets;
    if (assets.onLevelLoaded) assets.onLevelLoaded->AddListener(drawings, &TrajectoryDrawings::OnLevelLoaded);
    const char* show = std::getenv(TrajectoryDrawings::kShowVariable);
    if (show && std::string_view(show) == "1") drawings->SetShown(true);
    return drawings;
}
