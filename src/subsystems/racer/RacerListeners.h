#pragma once
// What a racer's body tells the race about itself. The race's rules sit above the racer: their components on the
// racer's object (or an ancestor) implement these, and the body finds them by interface, never by the rules' types.
namespace engine {
struct Collision;
class Collider;
}  // namespace engine

// Receives the contacts that begin on the racer's hip and the trigger volumes the hip enters (the finish sensor).
class HipContactListener {
public:
    virtual ~HipContactListener() = default;
    virtual void OnContactBegin(const engine::Collision& contact) = 0;
    virtual void OnEnterVolume(engine::Collider& collider) = 0;
};

// Told once a leap is over and the racer has come to rest (the landing rule runs here).
class RacerStopListener {
public:
    virtual ~RacerStopListener() = default;
    virtual void PlayerStopped() = 0;
};
