/*
 * Gathers the facts of a race from the scene's events and turns them into values that can be
 * compared. Attach must come first: its listeners rebuild the racer list at each level arrival and
 * note the verdict, while each racer's own channel counts its landings. EndFrame then reads the
 * clock and the verdict once a frame. It has room for a single waiting second, so TakeSecond has
 * to be called before the next EndFrame.
 */
#include "game/replay/RaceTrace.h"

#include <bit>

#include "engine/time/Time.h"
#include "game/GameScene.h"
#include "game/assembly/RaceSetup.h"
#include "game/assembly/RacerChannels.h"
#include "subsystems/race/rules/GamePlayManager.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/PlayerSensor.h"

namespace {
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Takes the lowest byte first by shifting, so the result doesn't depend on the machine's byte
// order: 0x01020304 goes in as 4, 3, 2, 1.
uint64_t Mix(uint64_t hash, uint32_t word) {
    for (int byte = 0; byte < 4; ++byte) {
        hash ^= (word >> (8 * byte)) & 0xFFu;
        hash *= kFnvPrime;
    }
    return hash;
}
}  // namespace

void RaceTrace::Attach(GameScene& game) {
    game_ = &game;
    GameAssets& a = game.assets();
    a.onLevelLoaded->AddListener([this] { Arrive(); });
    // The first verdict of a race stands; a level loaded again (a retry) races anew.
    a.OnLevelWin->AddListener([this] {
        if (!verdict_) verdict_ = "win";
    });
    a.OnLevelFail->AddListener([this] {
        if (!verdict_) verdict_ = "lose";
    });
}

void RaceTrace::Arrive() {
    engine::GameObject* level = game_->currentLevel();
    if (!level) return;
    // Only the first arrival sets the place; a retry or a later level leaves it.
    if (levelPlace_ < 0) levelPlace_ = game_->assets().currentLevel->Value();
    verdict_ = nullptr;
    racers_.clear();
    std::vector<PlayerManager*> rules;
    level->GetComponentsInChildren(rules);
    racers_.reserve(rules.size());  // the landing counters below hold places in this list
    int opponent = 0;
    // The player's racer first, then the opponents in the level's order.
    for (int pass = 0; pass < 2; ++pass) {
        // A level order of opponent, player, opponent becomes "player", "opponent 1", "opponent
        // 2".
        for (PlayerManager* rule : rules) {
            const bool isPlayer = rule->CompareTag("Player");
            if (isPlayer != (pass == 0)) continue;
            Racer& racer = racers_.emplace_back();
            racer.name = isPlayer ? "player" : "opponent " + std::to_string(++opponent);
            racer.rule = rule;
            racer.hips = rule->hip;
            if (auto* channels = rule->GetComponent<RacerChannels>()) {
                const size_t place = racers_.size() - 1;
                channels->playerStopped.AddListener(channels, [this, place] { ++racers_[place].landings; });
            }
        }
    }
}

void RaceTrace::EndFrame(int frame) {
    // Frames are at most a third of a second long: no frame passes two whole seconds.
    if (engine::Time::timeAsDouble() >= static_cast<double>(nextSecond_)) {
        pending_ = SecondHash{nextSecond_, frame, HipsHash()};
        ++nextSecond_;
    }
    // Channels fire in mid-frame, so the result is taken here, once the frame is complete. The
    // index becomes a count: frame 99 gives 100 frames.
    if (verdict_ && !decided_) {
        decided_ = true;
        result_ = Standing(frame + 1, verdict_);
    }
}

std::optional<SecondHash> RaceTrace::TakeSecond() {
    std::optional<SecondHash> taken = pending_;
    // Emptying the slot is what ends the caller's while loop.
    pending_.reset();
    return taken;
}

RaceResult RaceTrace::Unfinished(int frames) const { return Standing(frames, "unfinished"); }

uint64_t RaceTrace::HipsHash() const {
    uint64_t hash = Mix(kFnvOffset, static_cast<uint32_t>(racers_.size()));
    for (const Racer& racer : racers_) {
        const engine::Transform* hips = racer.hips.Get();
        const engine::Vector3 at = hips ? hips->position() : engine::Vector3(0);
        // This flag tells a racer without hips from one standing at the origin.
        hash = Mix(hash, hips ? 1u : 0u);
        // Hashing the bits makes the comparison exact: even 0.0 and -0.0 differ.
        for (int axis = 0; axis < 3; ++axis) hash = Mix(hash, std::bit_cast<uint32_t>(at[axis]));
    }
    return hash;
}

std::string RaceTrace::NameOf(const engine::GameObject* racer) const {
    const auto* rule = racer ? racer->GetComponentInParent<PlayerManager>() : nullptr;
    for (const Racer& r : racers_)
        if (r.rule.Get() == rule) return r.name;
    return "unknown";
}

RaceResult RaceTrace::Standing(int frames, std::string outcome) const {
    RaceResult result;
    result.frames = frames;
    result.outcome = std::move(outcome);
    // Reads result.outcome because the parameter was moved from on the line above.
    result.winner = result.outcome == "win" ? "player" : "none";
    const GamePlayManager* standings = game_ && game_->race ? game_->race->gamePlay : nullptr;
    if (standings) {
        const std::vector<const engine::GameObject*> places = standings->Places();
        for (const engine::GameObject* racer : places) result.standings.push_back(NameOf(racer));
        // Finishers rank first, in their order of arrival: the first place won if it reached the finish.
        if (result.outcome != "win" && !places.empty()) {
            // On a loss or an unfinished run, a front runner whose sensor reached the end is named
            // winner; otherwise "none" stays.
            const auto* rule = places.front()->GetComponentInParent<PlayerManager>();
            const auto* sensor = rule ? rule->GetComponentInChildren<PlayerSensor>(true) : nullptr;
            if (sensor && sensor->hasReachedEnd()) result.winner = NameOf(places.front());
        }
    }
    for (const Racer& racer : racers_) result.landings[racer.name] = racer.landings;
    return result;
}
