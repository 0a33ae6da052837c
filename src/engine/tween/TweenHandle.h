#pragma once
// A tween as game code holds it: a small value with a slot and a generation, like Ref<T>.
// Once its tween has finished or been killed the handle goes stale: it reads as inactive and every call on it
// does nothing, even after the slot is reused or the manager is gone.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;

enum class LoopType : unsigned char {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // every other loop runs back from the end value to the start value
};

class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: not yet finished, completed or killed (a tween waiting out its delay is active).
    bool IsActive() const;
    // Alive and not paused.
    bool IsPlaying() const;

    // Stops the tween where it is; with `complete` it first jumps to its end value and runs its completion callback.
    void Kill(bool complete = false);
    // Jumps to the end value now and runs the completion callback.
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Options, chainable. Delay and ease are read as the tween runs, so they may be set after creation.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // `count` runs of the tween (-1: forever; 0 is taken as 1). The completion callback runs after the last.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Real time instead of game time: the tween runs on while the time scale is 0.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // The object the tween is filed under for "complete / kill all on this target". A destroyed target kills the
    // tween silently. Transform tweens are filed under their transform unless told otherwise.
    TweenHandle& SetTarget(Object* target);
    // Runs once, after the end value has been applied (also when the tween is completed early).
    TweenHandle& OnComplete(std::function<void()> callback);
    // Runs after every value the tween applies while it plays.
    TweenHandle& OnUpdate(std::function<void()> callback);

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, uint32_t managerSerial, uint32_t slot, uint32_t generation)
        : manager_(manager), managerSerial_(managerSerial), slot_(slot), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    uint32_t managerSerial_ = 0;  // tells a new manager at the same address from the one that made the handle
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
