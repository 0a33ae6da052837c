#pragma once
// The tween pool. The engine steps it once per frame, after routines and before LateUpdate.
//
// Timing rules:
// - A tween advances in every Update after its creation, by the game frame time (the scaled time, so a time
//   scale of 0 holds it) or, when asked, by the real frame time.
// - A tween made during an update pass (from a callback) takes its first step in the next pass.
// - Start values are read when the delay is over, so a delayed tween starts from wherever its target is then.
// - A tween whose transform or target has been destroyed is killed silently; it never touches a dead object.
// - Callbacks may create, kill and complete tweens (their own included) and may call Clear.
// - Update allocates nothing once the pool has grown to the number of tweens in flight.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Engine;
class Object;
class Transform;
struct TweenRecord;
enum class TweenKind : unsigned char;

class TweenManager final : public FrameStage {
public:
    // The engine's tweens, put into its frame on first use (the engine's core knows only the stage).
    static TweenManager& Of(Engine& engine);

    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // One frame: game-time tweens advance by `deltaTime`, real-time ones by `unscaledDeltaTime`.
    void Update(float deltaTime, float unscaledDeltaTime);
    void Advance(float deltaTime, float unscaledDeltaTime) override { Update(deltaTime, unscaledDeltaTime); }
    // Kills every tween silently (no callbacks) and lets go of their callbacks.
    void Clear() override;
    // Tweens alive now (running or waiting out a delay).
    size_t activeCount() const { return active_; }

    // Transform tweens. A null transform gives an inactive handle. Rotations take the shortest way (under half a
    // turn). Every tween is filed under its transform.
    TweenHandle Move(Transform* transform, Vector3 to, float seconds);
    TweenHandle LocalMove(Transform* transform, Vector3 to, float seconds);
    TweenHandle Rotate(Transform* transform, Vector3 toEulerDegrees, float seconds);
    TweenHandle RotateQuaternion(Transform* transform, Quaternion to, float seconds);
    TweenHandle LocalRotate(Transform* transform, Vector3 toEulerDegrees, float seconds);
    TweenHandle LocalRotateQuaternion(Transform* transform, Quaternion to, float seconds);
    // World position to `to`: x, z and the straight rise or fall of y follow the ease; on top of that y makes
    // `jumps` hops, each `height` high, evenly spaced in time (the top of a single hop is at half the duration).
    TweenHandle Jump(Transform* transform, Vector3 to, float height, int jumps, float seconds);
    // Local position shakes around where it was when the shake started and comes back exactly there.
    TweenHandle ShakePosition(Transform* transform, float seconds, const ShakeOptions& options = {});
    TweenHandle ShakePosition(Transform* transform, float seconds, float strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    TweenHandle ShakePosition(Transform* transform, float seconds, Vector3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);

    // A float read through `get` when the tween starts and written through `set` every step. Pass the owner of the
    // property to SetTarget so that the tween dies with it.
    TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
    // A float in place; the caller keeps `value` alive as long as the tween (or files it under its owner).
    TweenHandle Float(float* value, float to, float seconds);
    // The alpha of a colour, the other channels kept as they are read at each step.
    TweenHandle Fade(std::function<Vector4()> get, std::function<void(Vector4)> set, float toAlpha, float seconds);

    // Every live tween filed under `target`, in creation order, jumps to its end value and runs its completion
    // callback. Tweens those callbacks start are left running. Returns how many were completed.
    int Complete(const Object* target);
    // Kills every live tween filed under `target` (completing each first when `complete`). Returns how many.
    int Kill(const Object* target, bool complete = false);
    bool IsTweening(const Object* target) const;

private:
    friend class TweenHandle;

    TweenHandle Create(TweenKind kind, Transform* transform, float seconds);
    TweenRecord* Resolve(const TweenHandle& handle);
    // The live record behind a handle, or null when the handle is stale or its manager is gone.
    static TweenRecord* Lookup(const TweenHandle& handle);
    void KillFromHandle(TweenRecord& record, bool complete);
    void Step(TweenRecord& record, float dt);
    bool Alive(TweenRecord& record, Transform*& outTransform) const;
    void Begin(TweenRecord& record, Transform* transform);
    void Apply(TweenRecord& record, Transform* transform, float fraction);
    void Retire(TweenRecord& record);
    void Finish(TweenRecord& record);
    bool CompleteNow(TweenRecord& record);
    void CollectTargets(const Object* target, std::vector<TweenHandle>& outHandles);
    void ReleaseRetired();
    bool Busy() const { return inUpdate_ || callbackDepth_ > 0; }

    std::deque<TweenRecord> records_;  // a deque so records stay put while callbacks add new ones
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;      // live and retired slots in creation order
    uint32_t serial_;
    size_t active_ = 0;
    uint64_t nextSequence_ = 0;
    bool inUpdate_ = false;
    int callbackDepth_ = 0;
};

}  // namespace engine
