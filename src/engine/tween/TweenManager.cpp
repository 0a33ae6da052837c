/*
 * Runs tweens held as records in reusable slots. Creation fills a slot and appends it to order_,
 * Update steps the live ones in that order, and Step waits out the delay, reads the start value,
 * applies the eased value and runs the callbacks. Ending a tween takes two stages: Retire makes
 * its handles stale at once, while ReleaseRetired empties the slot later, when no pass or callback
 * is still using it. Getters, setters and callbacks can re-enter the manager, so a record's state
 * is checked again after they run.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

namespace {

// Managers alive now, so that a handle outliving its manager is harmless. There is one per engine.
std::vector<const TweenManager*>& LiveManagers() {
    static std::vector<const TweenManager*> managers;
    return managers;
}

bool IsLive(const TweenManager* manager) {
    const auto& live = LiveManagers();
    return manager && std::find(live.begin(), live.end(), manager) != live.end();
}

// NaN, infinity and negatives become 0, and a tween of duration 0 finishes on its first step after
// the delay.
float Seconds(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f; }

// Exact at both ends, so a finished tween sits exactly on its end value.
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return a + (b - a) * t;
}

float Lerp(float a, float b, float t) {
    if (t == 0) return a;
    // The formula alone can miss b: from 1e8 to 1 the difference rounds to -1e8, and the sum gives
    // 0.
    if (t == 1) return b;
    return a + (b - a) * t;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    // glm::slerp takes the shorter arc, so no rotation ever turns more than half a turn.
    return glm::normalize(glm::slerp(a, b, t));
}

// Height of the hops of a jump at raw progress f: one parabola per hop, `height` at its middle.
float HopHeight(float height, int hops, float f) {
    if (f <= 0 || f >= 1) return 0;
    const float along = f * static_cast<float>(hops);
    const float s = along - std::floor(along);
    // With height 3 and 2 hops, f = 0.25 gives along = 0.5 and 4 * 3 * 0.5 * 0.5 = 3, the top of
    // the first hop; f = 0.5 gives s = 0, back on the line between hops.
    return 4 * height * s * (1 - s);
}

bool IsTransformKind(TweenKind kind) { return kind != TweenKind::Float; }

// Raw progress at which a tween that has run all its loops rests.
float EndFraction(const TweenRecord& r) {
    // A yoyo of 2 loops ends back at its start, one of 3 at its end value. An endless tween has no
    // last loop, so completing it goes to the end value.
    return r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0 ? 0.0f : 1.0f;
}

}  // namespace

TweenManager& TweenManager::Of(Engine& engine) {
    // The stage is only ever a TweenManager: nothing else puts one there.
    if (!engine.tweenStage()) engine.SetTweenStage(std::make_unique<TweenManager>());
    return static_cast<TweenManager&>(*engine.tweenStage());
}

TweenManager::TweenManager() {
    static uint32_t nextSerial = 0;
    serial_ = ++nextSerial;
    LiveManagers().push_back(this);
    free_.reserve(TweenSettings::kInitialCapacity);
    order_.reserve(TweenSettings::kInitialCapacity);
    records_.resize(TweenSettings::kInitialCapacity);
    for (uint32_t i = TweenSettings::kInitialCapacity; i > 0; --i) free_.push_back(i - 1);
}

TweenManager::~TweenManager() {
    auto& live = LiveManagers();
    // From here on Lookup turns away this manager's handles without touching its memory.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// ---- creation ----

TweenHandle TweenManager::Create(TweenKind kind, Transform* transform, float seconds) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    // The slot may have served an earlier tween, so the options are reset. The generation is left
    // alone: Retire raised it, and that is what keeps the earlier tween's handles from matching
    // this one.
    TweenRecord& r = records_[slot];
    r.state = SlotState::Alive;
    r.kind = kind;
    r.sequence = nextSequence_++;
    r.duration = Seconds(seconds);
    r.delay = 0;
    r.elapsed = 0;
    r.loops = 1;
    r.loopType = LoopType::Restart;
    r.ease = Ease::Unset;
    r.unscaled = false;
    r.paused = false;
    r.started = false;
    r.transform = transform;
    // For a float tween both are null, and Alive then treats it as tied to no object.
    r.target = transform;
    r.floatTarget = nullptr;
    order_.push_back(slot);
    ++active_;
    return TweenHandle(this, serial_, slot, r.generation);
}

TweenHandle TweenManager::Move(Transform* transform, Vector3 to, float seconds) {
    if (!transform) return {};
    TweenHandle h = Create(TweenKind::Move, transform, seconds);
    records_[h.slot_].toPosition = to;
    return h;
}

TweenHandle TweenManager::LocalMove(Transform* transform, Vector3 to, float seconds) {
    if (!transform) return {};
    TweenHandle h = Create(TweenKind::LocalMove, transform, seconds);
    records_[h.slot_].toPosition = to;
    return h;
}

TweenHandle TweenManager::Rotate(Transform* transform, Vector3 toEulerDegrees, float seconds) {
    // Passing through a quaternion drops whole turns: going from 0 to 350 degrees about one axis
    // turns 10 degrees the other way.
    return RotateQuaternion(transform, EulerToQuaternion(toEulerDegrees), seconds);
}

TweenHandle TweenManager::RotateQuaternion(Transform* transform, Quaternion to, float seconds) {
    if (!transform) return {};
    TweenHandle h = Create(TweenKind::Rotate, transform, seconds);
    records_[h.slot_].toRotation = glm::normalize(to);
    return h;
}

TweenHandle TweenManager::LocalRotate(Transform* transform, Vector3 toEulerDegrees, float seconds) {
    return LocalRotateQuaternion(transform, EulerToQuaternion(toEulerDegrees), seconds);
}

TweenHandle TweenManager::LocalRotateQuaternion(Transform* transform, Quaternion to, float seconds) {
    if (!transform) return {};
    TweenHandle h = Create(TweenKind::LocalRotate, transform, seconds);
    records_[h.slot_].toRotation = glm::normalize(to);
    return h;
}

TweenHandle TweenManager::Jump(Transform* transform, Vector3 to, float height, int jumps, float seconds) {
    if (!transform) return {};
    TweenHandle h = Create(TweenKind::Jump, transform, seconds);
    TweenRecord& r = records_[h.slot_];
    r.toPosition = to;
    r.jumpHeight = std::isfinite(height) ? height : 0.0f;
    r.jumpCount = std::max(jumps, 1);
    return h;
}

TweenHandle TweenManager::ShakePosition(Transform* transform, float seconds, const ShakeOptions& options) {
    if (!transform) return {};
    TweenHandle h = Create(TweenKind::Shake, transform, seconds);
    records_[h.slot_].shake = options;
    return h;
}

TweenHandle TweenManager::ShakePosition(Transform* transform, float seconds, float strength, int vibrato,
                                        float randomness, bool fadeOut) {
    return ShakePosition(transform, seconds, Vector3(strength), vibrato, randomness, fadeOut);
}

TweenHandle TweenManager::ShakePosition(Transform* transform, float seconds, Vector3 strength, int vibrato,
                                        float randomness, bool fadeOut) {
    return ShakePosition(transform, seconds, ShakeOptions{strength, vibrato, randomness, fadeOut});
}

TweenHandle TweenManager::Float(std::function<float()> get, std::function<void(float)> set, float to,
                                float seconds) {
    if (!get || !set) return {};
    TweenHandle h = Create(TweenKind::Float, nullptr, seconds);
    TweenRecord& r = records_[h.slot_];
    r.getFloat = std::move(get);
    r.setFloat = std::move(set);
    r.toValue = to;
    return h;
}

TweenHandle TweenManager::Float(float* value, float to, float seconds) {
    if (!value) return {};
    TweenHandle h = Create(TweenKind::Float, nullptr, seconds);
    TweenRecord& r = records_[h.slot_];
    r.floatTarget = value;
    r.toValue = to;
    return h;
}

TweenHandle TweenManager::Fade(std::function<Vector4()> get, std::function<void(Vector4)> set, float toAlpha,
                               float seconds) {
    // Checked here because the lambdas below are never empty, so Float's own check would let a
    // missing function through to fail at its first call.
    if (!get || !set) return {};
    // A float tween on the alpha channel; the colour is read afresh at each step so that other writers of its
    // red, green and blue are not undone. Alpha is the w channel.
    auto getAlpha = [get] { return get().w; };
    auto setAlpha = [get, set](float alpha) {
        Vector4 colour = get();
        colour.w = alpha;
        set(colour);
    };
    return Float(std::move(getAlpha), std::move(setAlpha), toAlpha, seconds);
}

// ---- the update pass ----

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (inUpdate_) return;  // a callback that steps the manager again would step its tweens twice
    inUpdate_ = true;
    // Tweens made by callbacks land past `count` and wait for the next pass.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[order_[i]];
        // Skipping a paused tween before its time is added freezes its delay as well as its
        // progress.
        if (r.state != SlotState::Alive || r.paused) continue;
        Step(r, r.unscaled ? unscaledDeltaTime : deltaTime);
    }
    inUpdate_ = false;
    ReleaseRetired();
}

bool TweenManager::Alive(TweenRecord& r, Transform*& outTransform) const {
    outTransform = nullptr;
    if (IsTransformKind(r.kind)) {
        outTransform = r.transform.Get();
        if (!outTransform) return false;
    }
    // A null id means there is no target, which is fine; an id that no longer resolves means the
    // target was destroyed.
    return r.target.Id().IsNull() || r.target.Get() != nullptr;
}

void TweenManager::Step(TweenRecord& r, float dt) {
    Transform* transform;
    if (!Alive(r, transform)) {
        Retire(r);
        return;
    }
    if (std::isfinite(dt) && dt > 0) r.elapsed += dt;
    const double tolerance = TweenSettings::kEndTolerance;
    // Summed frame times can fall a hair short of the exact total; the tolerance, here and at the
    // end, saves waiting one more frame for it.
    if (r.elapsed + tolerance < r.delay) return;
    if (!r.started) {
        Begin(r, transform);
        if (r.state != SlotState::Alive) return;  // its getter killed it
    }

    const double t = std::max(0.0, r.elapsed - r.delay);
    bool finished;
    float fraction;
    // A duration of 0 finishes at once even when set to loop forever, which also keeps the
    // division below off zero. With duration 2 and 3 loops the end is at t = 6.
    if (r.duration <= 0 || (r.loops > 0 && t + tolerance >= static_cast<double>(r.duration) * r.loops)) {
        finished = true;
        fraction = EndFraction(r);
    } else {
        finished = false;
        // At duration 2 and t = 2.5, loopsDone is 1.25: one whole loop and a fraction of 0.25,
        // which a yoyo turns into 0.75 since its second loop runs backward. A long step that
        // crosses several loops still applies just one value.
        const double loopsDone = t / r.duration;
        const double whole = std::floor(loopsDone);
        fraction = static_cast<float>(loopsDone - whole);
        if (r.loopType == LoopType::Yoyo && static_cast<long long>(whole) % 2 == 1) fraction = 1 - fraction;
    }
    Apply(r, transform, fraction);
    if (r.state != SlotState::Alive) return;  // its setter killed it: no callbacks

    if (r.onUpdate) {
        // Held aside while it runs, in case it replaces itself. The record stays put: slots are only released
        // after the pass.
        const uint32_t generation = r.generation;
        std::function<void()> callback = std::move(r.onUpdate);
        r.onUpdate = nullptr;
        // A raised depth keeps slots from being released while user code is on the stack.
        ++callbackDepth_;
        callback();
        --callbackDepth_;
        if (r.generation != generation || r.state != SlotState::Alive) return;  // killed or completed by it
        if (!r.onUpdate) r.onUpdate = std::move(callback);
    }
    // Last, so the final OnUpdate sees the end value and comes before OnComplete.
    if (finished) Finish(r);
}

void TweenManager::Begin(TweenRecord& r, Transform* transform) {
    // Set before the getter runs: a getter that completes this tween would otherwise come back
    // into Begin without end.
    r.started = true;
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::Jump: r.fromPosition = transform->position(); break;
        case TweenKind::LocalMove: r.fromPosition = transform->localPosition(); break;
        case TweenKind::Rotate: r.fromRotation = transform->rotation(); break;
        case TweenKind::LocalRotate: r.fromRotation = transform->localRotation(); break;
        case TweenKind::Shake:
            r.fromPosition = transform->localPosition();
            // Built once per tween, for the length of one loop, so further loops repeat the same
            // offsets.
            BuildShakePath(r.shake, r.duration, r.shakeOffsets);
            break;
        case TweenKind::Float:
            if (r.floatTarget) {
                r.fromValue = *r.floatTarget;
            } else {
                ++callbackDepth_;
                r.fromValue = r.getFloat();
                --callbackDepth_;
            }
            break;
    }
}

void TweenManager::Apply(TweenRecord& r, Transform* transform, float fraction) {
    const float e = EvaluateEase(r.ease, fraction);
    switch (r.kind) {
        case TweenKind::Move: transform->SetPosition(Lerp(r.fromPosition, r.toPosition, e)); break;
        case TweenKind::LocalMove: transform->SetLocalPosition(Lerp(r.fromPosition, r.toPosition, e)); break;
        case TweenKind::Rotate: transform->SetRotation(Slerp(r.fromRotation, r.toRotation, e)); break;
        case TweenKind::LocalRotate: transform->SetLocalRotation(Slerp(r.fromRotation, r.toRotation, e)); break;
        case TweenKind::Jump: {
            // The hops run on raw time so that they stay evenly spaced whatever the ease.
            Vector3 p = Lerp(r.fromPosition, r.toPosition, e);
            p.y += HopHeight(r.jumpHeight, r.jumpCount, fraction);
            transform->SetPosition(p);
            break;
        }
        case TweenKind::Shake:
            // At the very end the rest position itself, not rest plus a rounded zero.
            transform->SetLocalPosition(e == 1 ? r.fromPosition : r.fromPosition + SampleShakePath(r.shakeOffsets, e));
            break;
        case TweenKind::Float: {
            const float value = Lerp(r.fromValue, r.toValue, e);
            if (r.floatTarget) {
                *r.floatTarget = value;
            } else {
                ++callbackDepth_;
                r.setFloat(value);
                --callbackDepth_;
            }
            break;
        }
    }
}

// Repeat calls do nothing, so active_ drops once per tween. The record's contents stay, since code
// further up the stack may still hold r, and its slot stays in order_ until ReleaseRetired.
void TweenManager::Retire(TweenRecord& r) {
    if (r.state != SlotState::Alive) return;
    r.state = SlotState::Retired;
    ++r.generation;
    --active_;
}

void TweenManager::Finish(TweenRecord& r) {
    // Retired before the callback so that code in it finds the tween inactive and cannot complete
    // it a second time.
    Retire(r);
    // Moved out first: the callback may start tweens, kill this one again or clear the manager.
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (callback) {
        ++callbackDepth_;
        callback();
        --callbackDepth_;
    }
}

// Skips any remaining delay or loops and goes to where the tween would have ended, without running
// OnUpdate. False means the tween ended some other way, before this call could finish it. Callers
// release the slot afterwards.
bool TweenManager::CompleteNow(TweenRecord& r) {
    Transform* transform;
    if (!Alive(r, transform)) {
        Retire(r);
        return false;
    }
    // The start value is needed even here: a shake ends on it, and so does a yoyo with an even
    // count.
    if (!r.started) Begin(r, transform);
    if (r.state != SlotState::Alive) return false;  // its getter killed it
    Apply(r, transform, EndFraction(r));
    if (r.state != SlotState::Alive) return false;  // its setter killed it
    Finish(r);
    return true;
}

void TweenManager::ReleaseRetired() {
    if (Busy()) return;
    // Compacts order_ in place and keeps creation order, which Update and CollectTargets rely on:
    // slots 4, 1, 7 with 1 retired become 4, 7. kept never passes i, so no unread entry is
    // overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        const uint32_t slot = order_[i];
        TweenRecord& r = records_[slot];
        if (r.state == SlotState::Alive) {
            order_[kept++] = slot;
            continue;
        }
        // Let go of everything the tween captured; the offsets keep their storage for the next shake.
        r.state = SlotState::Free;
        r.transform.Reset();
        r.target.Reset();
        r.floatTarget = nullptr;
        r.getFloat = nullptr;
        r.setFloat = nullptr;
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        r.shakeOffsets.clear();
        free_.push_back(slot);
    }
    order_.resize(kept);
}

// Ends the tweens where they are, without their completion callbacks.
void TweenManager::Clear() {
    for (const uint32_t slot : order_) Retire(records_[slot]);
    ReleaseRetired();  // at once, unless a callback is running; then after the pass
}

// ---- by target ----

void TweenManager::CollectTargets(const Object* target, std::vector<TweenHandle>& outHandles) {
    outHandles.clear();
    if (!target) return;
    const ObjectId id = target->GetInstanceID();
    // order_ is in creation order already.
    for (const uint32_t slot : order_) {
        const TweenRecord& r = records_[slot];
        if (r.state == SlotState::Alive && r.target.Id() == id)
            outHandles.push_back(TweenHandle(this, serial_, slot, r.generation));
    }
}

int TweenManager::Complete(const Object* target) { return Kill(target, true); }

int TweenManager::Kill(const Object* target, bool complete) {
    // A snapshot of handles, since completion callbacks may add, end or clear tweens while the
    // loop runs. Tweens they start on the same target are not in it and live on.
    std::vector<TweenHandle> handles;
    CollectTargets(target, handles);
    int count = 0;
    for (const TweenHandle& h : handles) {
        TweenRecord* r = Resolve(h);
        if (!r) continue;  // an earlier callback already ended it
        if (complete) {
            count += CompleteNow(*r) ? 1 : 0;
        } else {
            Retire(*r);
            ++count;
        }
    }
    ReleaseRetired();
    return count;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    const ObjectId id = target->GetInstanceID();
    for (const uint32_t slot : order_) {
        const TweenRecord& r = records_[slot];
        if (r.state == SlotState::Alive && r.target.Id() == id) return true;
    }
    return false;
}

// ---- handles ----

TweenRecord* TweenManager::Resolve(const TweenHandle& h) {
    if (h.slot_ >= records_.size()) return nullptr;
    TweenRecord& r = records_[h.slot_];
    // A reused slot is Alive again, but with a different generation from the one an old handle
    // carries.
    return r.state == SlotState::Alive && r.generation == h.generation_ ? &r : nullptr;
}

TweenRecord* TweenManager::Lookup(const TweenHandle& h) {
    // The order matters: IsLive only compares addresses, so serial_ is not read from a destroyed
    // manager. The serial then catches a new manager at the old address, whose slots and
    // generations could match an old handle.
    if (!IsLive(h.manager_) || h.manager_->serial_ != h.managerSerial_) return nullptr;
    return h.manager_->Resolve(h);
}

void TweenManager::KillFromHandle(TweenRecord& r, bool complete) {
    if (complete) {
        CompleteNow(r);
    } else {
        Retire(r);
    }
    ReleaseRetired();
}

}  // namespace engine
