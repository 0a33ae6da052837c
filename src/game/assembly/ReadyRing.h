#pragma once
// The player's ready ring: a glowing ring on the ground at the racer's feet, shown while the racer can aim again.
namespace engine {
class GameObject;
}  // namespace engine
class AimingHandler;

// Adds the ring under the movable `body` (which stands at the landing spot whenever the racer is ready) and the
// cue on `root` that shows it while `aiming` would take a press.
void AddReadyRing(engine::GameObject& root, engine::GameObject& body, AimingHandler& aiming);
