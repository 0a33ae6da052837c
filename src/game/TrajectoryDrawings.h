#pragma once
// The developer's trajectory drawings, shown and hidden together by one switch (the developer overlay calls
// SetShown). Development builds only: AddTrajectoryDrawings gives null in a release build. Nothing is built until
// the drawings are first shown, and hidden drawings are switched off (their scene "Drawings" is not stepped
// either), so they cost no frame time; once shown they are built round the player's racer of each level as it
// loads (game/drawings/LevelDrawings.h), with their tuning panel on the interface. TILELEAP_SHOW_DRAWINGS=1 in the
// environment shows them from the start.
#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/drawings/LevelDrawings.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

struct TrajectoryDrawingsAssets {
    Korvane::VoidChannel* onLevelLoaded = nullptr;
    Korvane::ObjectVariable* currentLevelObject = nullptr;
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    engine::Transform* canvas = nullptr;  // where the tuning panel goes
};

class TrajectoryDrawings : public engine::Component {
public:
    static constexpr const char* kShowVariable = "TILELEAP_SHOW_DRAWINGS";
    static constexpr float kMaxPower = 6;  // N*s: the slider panel's range for the test throws

    // The drawings' own shared values.
    Korvane::FloatVariable power{3.5f};  // N*s on the 0.5 kg test ball
    Korvane::FloatVariable dotStep{0.12f};
    Korvane::FloatVariable dotFloor{0.25f};
    Korvane::FloatVariable dotRadius{0.14f};
    Korvane::Vector3Variable controllerVelocity;
    Korvane::ObjectVariable controllerTarget;

    TrajectoryDrawingsAssets assets;

    void SetShown(bool shown);
    bool shown() const { return shown_; }
    // Level-loaded handler: the new level gets its drawings while they are shown.
    void OnLevelLoaded();
    void OnDestroy() override;

    const LevelDrawings& levelDrawings() const { return level_; }
    engine::GameObject* panel() const { return panel_.Get(); }
    // The scene of the drawings that must stay out of the race's world; null until first shown.
    engine::Scene* asideScene() const { return aside_; }

private:
    void Build();
    void Switch(bool on);

    bool shown_ = false;
    engine::Scene* aside_ = nullptr;
    LevelDrawings level_;
    engine::Ref<engine::GameObject> builtFor_;  // the level the drawings were made for
    engine::Ref<engine::GameObject> panel_;
};

// The switch on a scene object of its own, wired to the level-loaded moment; null in a release build.
TrajectoryDrawings* AddTrajectoryDrawings(engine::Scene& scene, const TrajectoryDrawingsAssets& assets);
