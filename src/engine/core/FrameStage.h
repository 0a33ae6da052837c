#pragma once
// A per-frame service that a module above the core brings into the engine's frame (the tweens): the engine advances
// it after the routines and clears it when the engine goes, without knowing its type.
namespace engine {

class FrameStage {
public:
    virtual ~FrameStage() = default;
    // One frame: `deltaTime` of game time, `unscaledDeltaTime` of real time.
    virtual void Advance(float deltaTime, float unscaledDeltaTime) = 0;
    // Lets go of everything without running its callbacks.
    virtual void Clear() = 0;
};

}  // namespace engine
