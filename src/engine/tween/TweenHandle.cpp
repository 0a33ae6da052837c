/*
 * Each call looks its record up again through TweenManager::Lookup, which gives null for a stale
 * or empty handle, so no record pointer outlives a call. The setters write straight into the
 * record, where the manager reads them as it steps the tween, and return the handle itself so that
 * calls chain.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <utility>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

bool TweenHandle::IsActive() const { return TweenManager::Lookup(*this) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = TweenManager::Lookup(*this);
    return r && !r->paused;
}

void TweenHandle::Kill(bool complete) {
    if (TweenRecord* r = TweenManager::Lookup(*this)) manager_->KillFromHandle(*r, complete);
}

void TweenHandle::Pause() {
    if (TweenRecord* r = TweenManager::Lookup(*this)) r->paused = true;
}

void TweenHandle::Play() {
    if (TweenRecord* r = TweenManager::Lookup(*this)) r->paused = false;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Elapsed time includes the delay, so a delay set later shifts the progress: with 0.3 s
    // elapsed, SetDelay(0.5f) leaves 0.2 s to wait.
    if (TweenRecord* r = TweenManager::Lookup(*this)) r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = TweenManager::Lookup(*this)) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = TweenManager::Lookup(*this)) {
        // Negative counts collapse to -1; Step tests loops > 0, so time alone does not finish such
        // a tween unless its duration is 0.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (TweenRecord* r = TweenManager::Lookup(*this)) r->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
    if (TweenRecord* r = TweenManager::Lookup(*this)) r->target = target;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = TweenManager::Lookup(*this)) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = TweenManager::Lookup(*this)) r->onUpdate = std::move(callback);
    return *this;
}

}  // namespace engine
