#include "subsystems/race/rules/GamePlayManager.h"

#include <algorithm>
#include <climits>

#include "common/HiddenCopy.h"
#include "common/PlayerPress.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "subsystems/race/board/TileManager.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/PlayerSensor.h"
#include "subsystems/race/rules/TargetManager.h"
#include "subsystems/race/rules/TrapManager.h"

namespace {
constexpr float kTrapJumpHeight = 1.0f;  // units
constexpr float kTrapJumpTime = 1.0f;    // s

bool IsNormal(const engine::GameObject* tile) {
    const auto* manager = tile ? tile->GetComponent<TileManager>() : nullptr;
    return manager && manager->myData.tileType == TileType::Normal;
}
}  // namespace

void GamePlayManager::OnLevelLoad() {
    player = scene()->FindWithTag("Player");
    enemies_.clear();
    scene()->FindGameObjectsWithTag("Enemy", enemies_);
    enemiesAndPlayer.clear();
    for (engine::GameObject* enemy : enemies_) enemiesAndPlayer.emplace_back(enemy);
    enemiesAndPlayer.push_back(player);
    ranking_.reserve(enemiesAndPlayer.size());
    standings_.clear();
    for (const auto& racer : enemiesAndPlayer) {
        engine::GameObject* r = racer.Get();
        standings_.push_back({r ? r->GetComponentInParent<PlayerManager>() : nullptr,
                              r ? r->GetComponentInChildren<PlayerSensor>(true) : nullptr, 0});
    }
    arrivals_ = 0;
    FillTrapPool();

    if (numberOfReachEndPlayers) numberOfReachEndPlayers->SetValue(0);
    isStartGameFired = false;
    UpdatePlayerPosition();
}

void GamePlayManager::FillTrapPool() {
    if (!trap) return;
    // A target throws one trap, so the level's targets say how many can be out at once.
    std::vector<engine::GameObject*> targets;
    scene()->FindGameObjectsWithTag("Target", targets);
    while (trapPool_.size() < targets.size()) {
        engine::GameObject* copy = Korvane::MakeHiddenCopy(*scene(), *trap);
        if (auto* manager = copy->GetComponent<TrapManager>()) manager->keptForReuse = true;
        trapPool_.emplace_back(copy);
    }
}

engine::GameObject* GamePlayManager::TakeTrap() {
    for (const auto& pooled : trapPool_) {
        engine::GameObject* copy = pooled.Get();
        auto* manager = copy ? copy->GetComponent<TrapManager>() : nullptr;
        if (!manager || !manager->isPutAway()) continue;
        manager->Reuse();
        return copy;
    }
    // More traps out than the level has targets (a target made during play): a fresh one, gone once it opens.
    return scene()->Instantiate(*trap);
}

void GamePlayManager::Update() {
    if (PlayerPress::Down() && !isStartGameFired) {
        isStartGameFired = true;
        if (gamePlayStarted) gamePlayStarted->SetValue(true);
        if (hideTutorial) hideTutorial->Raise();
    }
    if (gamePlayStarted && gamePlayStarted->Value()) UpdatePlayerPosition();
}

void GamePlayManager::UpdatePlayerPosition() {
    // Ranked from the load order every time, with a stable sort by descending key (the tile number, finishers
    // above all): on equal keys the opponents stay ahead in scene order and the player behind them, so a tie always
    // goes against the player.
    // An insertion sort is stable, allocation-free and quick for a handful of racers.
    ranking_.clear();
    for (size_t i = 0; i < enemiesAndPlayer.size(); ++i) {
        const engine::GameObject* r = enemiesAndPlayer[i].Get();
        const Ranked entry{r ? KeyOf(i) : INT_MIN, r};  // a racer gone from the scene ranks last
        auto at = ranking_.end();
        while (at != ranking_.begin() && (at - 1)->key < entry.key) --at;
        ranking_.insert(at, entry);
    }
    if (racersLevel) racersLevel->SetValue(ranking_.size() > 1 && ranking_.front().key == ranking_.back().key);
    const engine::GameObject* p = player.Get();
    if (!p || !playerPosition) return;
    for (size_t i = 0; i < ranking_.size(); ++i)
        if (ranking_[i].racer == p) {
            playerPosition->SetValue(static_cast<int>(i) + 1);
            return;
        }
}

std::vector<const engine::GameObject*> GamePlayManager::Places() const {
    std::vector<const engine::GameObject*> places;
    for (const Ranked& r : ranking_)
        if (r.racer) places.push_back(r.racer);
    return places;
}

int GamePlayManager::KeyOf(size_t racer) {
    Standing& standing = standings_[racer];
    const PlayerSensor* sensor = standing.sensor.Get();
    if (standing.arrival == 0 && sensor && sensor->hasReachedEnd()) standing.arrival = ++arrivals_;
    if (standing.arrival > 0) return INT_MAX - standing.arrival;  // above any tile number
    const PlayerManager* rule = standing.rule.Get();
    return rule ? rule->currentTileIndex : INT_MIN;
}

void GamePlayManager::OnPlayerHitTarget(engine::GameObject* target) {
    if (!target || !levelData || !trap) return;
    const auto* holder = target->GetComponentInParent<TargetManager>();
    const engine::GameObject* under = holder ? holder->GetStandingObject() : nullptr;
    const TileList& tiles = levelData->allSortedTiles;
    if (tiles.empty()) return;
    const int a = tiles.IndexOf(under);

    engine::GameObject* instance = TakeTrap();
    const int r = engine::Random::Range(1, 4);
    const int last = static_cast<int>(tiles.size()) - 1;
    int c = std::clamp(a + r, 0, last);
    // Never onto a teleport tile: one further, or one back from the end. That tile is taken as it is.
    if (!IsNormal(tiles[static_cast<size_t>(c)].Get())) c = c == last ? std::max(c - 1, 0) : c + 1;

    engine::GameObject* tile = tiles[static_cast<size_t>(c)].Get();
    if (!tile) return;
    if (auto* manager = tile->GetComponent<TileManager>()) manager->PlaceTrap(instance);

    engine::Transform* t = target->transform();
    instance->transform()->SetPosition(t->childCount() > 0 ? t->GetChild(0)->position() : t->position());
    const engine::Transform* tt = tile->transform();
    const float r1 = engine::Random::Range(0.5f, 2.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    engine::Tween::Jump(instance->transform(), tt->position() + r1 * tt->forward() + r2 * tt->right(),
                        kTrapJumpHeight, 1, kTrapJumpTime);
}

void GamePlayManager::OnWin() {
    if (playerPosition) playerPosition->SetValue(1);
}

void GamePlayManager::OnGameFinished() {
    // The arrival or fall that ended the race came after this frame's ranking: the last standings count it.
    UpdatePlayerPosition();
    if (gamePlayStarted) gamePlayStarted->SetValue(false);
    if (hideTutorial) hideTutorial->Raise();
}
