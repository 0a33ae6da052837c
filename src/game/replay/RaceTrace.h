#pragma once
// What a race recording pins of a race, worked out the same way while the race is recorded and while it is
// replayed: the level that arrived, a hash of every racer's hips after each whole second of game time, and the
// result once the race is decided (the player's win or loss), or where it stood when the run stopped.
//
//   RaceTrace trace;                 // declared before the scene: the racers' channels call into it
//   GameScene game(engine, options);
//   trace.Attach(game);
//   after every frame:  trace.EndFrame(frame);  while (auto s = trace.TakeSecond()) use(*s);
//   if (trace.decided()) use(trace.result());
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class GameScene;
class PlayerManager;

struct RaceResult {
    int frames = 0;          // frames run up to the verdict (or to the end of the run)
    std::string outcome;     // "win", "lose", or "unfinished"
    std::string winner;      // "player", "opponent N", or "none" (the player fell and nobody has finished)
    std::vector<std::string> standings;  // first place first
    // Per racer: the times it came to rest after a move.
    std::map<std::string, int> landings;

    friend bool operator==(const RaceResult&, const RaceResult&) = default;
};

struct SecondHash {
    int second = 0;  // game time reached this whole second in...
    int frame = 0;   // ...this frame (counted from 0)
    uint64_t hips = 0;
};

class RaceTrace {
public:
    RaceTrace() = default;
    RaceTrace(const RaceTrace&) = delete;
    RaceTrace& operator=(const RaceTrace&) = delete;

    // Listens to the scene's level arrivals and verdicts from now on.
    void Attach(GameScene& game);

    // The place in the level list of the first level that arrived; -1 before.
    int levelPlace() const { return levelPlace_; }
    // Called after every frame, `frame` counted from 0: notes a whole second of game time passed and the verdict.
    // Allocates nothing, but in the frame of the verdict.
    void EndFrame(int frame);
    // The seconds passed since the last call, one at a time.
    std::optional<SecondHash> TakeSecond();
    // The race was won or lost; result() then holds it as it stood at the end of that frame.
    bool decided() const { return decided_; }
    const RaceResult& result() const { return result_; }
    // Where the race stands at the end of `frames` frames, undecided.
    RaceResult Unfinished(int frames) const;

    // FNV-1a over the bits of every racer's hips position (x, y, z as floats), in the racers' order.
    uint64_t HipsHash() const;

private:
    struct Racer {
        std::string name;  // "player", "opponent 1"...
        engine::Ref<PlayerManager> rule;
        engine::Ref<engine::Transform> hips;
        int landings = 0;
    };
    void Arrive();
    RaceResult Standing(int frames, std::string outcome) const;
    std::string NameOf(const engine::GameObject* racer) const;

    GameScene* game_ = nullptr;
    std::vector<Racer> racers_;
    int levelPlace_ = -1;
    int nextSecond_ = 1;
    std::optional<SecondHash> pending_;
    const char* verdict_ = nullptr;  // set by the verdict's channel, taken at the end of its frame
    bool decided_ = false;
    RaceResult result_;
};
