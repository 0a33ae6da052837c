#pragma once
// One per game scene: collects the racers at level load, starts gameplay on the level's first press (PlayerPress:
// the pointer, Space or the gamepad's A), ranks the racers every frame of play and publishes the player's place, and
// throws a trap ahead of a target that was hit (from a pool of hidden traps made at load, one per target).
// A racer past the last tile (in the finish, or gone on to its seat) ranks ahead of every racer still on the
// track, and the finishers rank in the order they arrived.
#include <vector>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "subsystems/race/board/LevelData.h"

class PlayerManager;
class PlayerSensor;

class GamePlayManager : public engine::Component {
public:
    LevelData* levelData = nullptr;
    const engine::Prefab* trap = nullptr;  // carries a TrapManager
    Korvane::BoolVariable* gamePlayStarted = nullptr;
    Korvane::VoidChannel* hideTutorial = nullptr;
    Korvane::IntVariable* numberOfReachEndPlayers = nullptr;
    Korvane::IntVariable* playerPosition = nullptr;  // 1 = leading
    Korvane::BoolVariable* racersLevel = nullptr;    // two or more racers, all on one tile (as on the start)

    void OnLevelLoad();
    void Update() override;
    void OnPlayerHitTarget(engine::GameObject* target);
    void OnWin();
    void OnGameFinished();

    // The racers as collected at load: the opponents in scene order, then the player.
    const std::vector<engine::Ref<engine::GameObject>>& racers() const { return enemiesAndPlayer; }
    // The racers from the first place to the last, as ranked in the last frame of play (for the end panels).
    std::vector<const engine::GameObject*> Places() const;
    const engine::GameObject* playerRacer() const { return player.Get(); }

private:
    void UpdatePlayerPosition();
    int KeyOf(size_t racer);
    // Traps are made at load, hidden, and thrown in turn: a race makes no objects for them.
    void FillTrapPool();
    engine::GameObject* TakeTrap();

    bool isStartGameFired = false;
    std::vector<engine::Ref<engine::GameObject>> enemiesAndPlayer;
    engine::Ref<engine::GameObject> player;
    // Per-frame ranking scratch, sized at load so that ranking allocates nothing.
    struct Ranked {
        int key;
        const engine::GameObject* racer;
    };
    std::vector<Ranked> ranking_;
    // Per racer in load order, found once at load: its rule (the tile it stands on) and its finish sensor.
    struct Standing {
        engine::Ref<PlayerManager> rule;
        engine::Ref<PlayerSensor> sensor;
        int arrival = 0;  // 1 for the first into the finish, 2 for the next...; 0 while on the track
    };
    std::vector<Standing> standings_;
    int arrivals_ = 0;
    std::vector<engine::GameObject*> enemies_;
    std::vector<engine::Ref<engine::GameObject>> trapPool_;
};
