#pragma once
// What a racer is doing, read from the public state of its components, in the words of the simulator's reports:
// which step of its move it is in (aiming, in flight, waiting for rest, trapped...) and what stands below it.
//
//   RacerDoing doing = DescribeRacer(*racerRoot, launches);   // {Aiming, "sweeping at full power 7.0, ..."}
//   std::string below = ObjectText(StandingObjectBelow(*racerRoot));     // Tile "Tiles/Tile 3", or nothing
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

enum class RacerActivity {
    Finished,         // reached the finish
    Fallen,           // fell off the track; its body is gone
    Trapped,          // held by a trap
    WaitingForStart,  // play has not started, or its first charge has not come
    WaitingForDrag,   // the player's racer is ready and waits for the finger
    StartingCharge,
    Aiming,
    AimingAtFullPower,  // an opponent's sweep at the top of its power, which releases only on a landing it likes
    InFlight,         // launched and not landed
    WaitingForRest,   // landed, waiting for the body to be still
    StandingUp,       // still; the landing rule runs in a moment
    Moving,           // carried along a turn or a teleport
    RuleDue,          // the landing rule runs again shortly (after a teleport or a trap)
    Resting,          // the opponent's pause before its next charge
    TurnNeverCame,    // its move is over, but nothing will start its next charge
};

// "aiming", "in flight", "turn never came": one word per activity, for JSON.
const char* ActivityWord(RacerActivity activity);

struct RacerDoing {
    RacerActivity activity = RacerActivity::WaitingForStart;
    std::string text;  // the activity with its details: "sweeping at full power 7.0, its arc hits nothing"
};

// `racer` is a racer's root (the object with its PlayerManager); `launches` counts its end-of-charge moments so far,
// which tells a racer in the air from one whose landing has been handed over.
RacerDoing DescribeRacer(const engine::GameObject& racer, int launches);

// What the landing rule's standing ray meets below the racer's body now (tiles, ground and turning pieces), or null.
const engine::GameObject* StandingObjectBelow(const engine::GameObject& racer);

// "Tiles/Tile 3": the object's name under its parent's, which tells the level's pieces apart.
std::string ObjectPath(const engine::GameObject& object);
// `Tile "Tiles/Tile 3"`: the object's tag and path; "nothing" for null.
std::string ObjectText(const engine::GameObject* object);
