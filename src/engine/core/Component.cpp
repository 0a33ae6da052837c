/*
 * Forwards a component's calls to whoever does the work: its GameObject for transform, scene and
 * tag, and the engine's timer queue and routine runner for delayed work. Timers and routines are
 * registered with the component as their host, which is how they are cancelled together.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/time/Time.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
Scene* Component::scene() const { return &gameObject_->scene(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or during destruction only the flag changes, and no callback is sent.
    if (!awoken_ || destroying_) return;
    Scene& s = gameObject_->scene();
    // enabledCalled_ keeps the callbacks paired: enabling needs an active object and no earlier
    // OnEnable still open, while disabling needs one that is.
    if (enabled && gameObject_->activeInHierarchy() && !enabledCalled_) s.OnComponentEnabled(this);
    if (!enabled && enabledCalled_) s.OnComponentDisabled(this, /*deactivated=*/false);
}

void Component::Invoke(std::string_view name, float seconds, std::function<void()> action) {
    // Stored as an absolute game time: 2.5 seconds asked for at time 10 falls due at 12.5.
    Engine::Get().timers().Add(this, name, Time::timeAsDouble() + seconds, std::move(action));
}

void Component::InvokeMethod(std::string_view name, float seconds, void (Component::*method)()) {
    Engine::Get().timers().Add(this, name, Time::timeAsDouble() + seconds, method);
}

void Component::CancelInvoke(std::string_view name) { Engine::Get().timers().Cancel(this, name); }
void Component::CancelInvoke() { Engine::Get().timers().CancelAll(this); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Get().timers().IsPending(this, name); }

uint64_t Component::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) return 0;  // an inactive host cannot run a routine
    return Engine::Get().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(uint64_t routineId) { Engine::Get().routines().Stop(routineId); }
void Component::StopAllCoroutines() { Engine::Get().routines().StopAll(this); }

}  // namespace engine
