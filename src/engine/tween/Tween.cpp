/*
 * Forwards static calls to the tween manager of the running engine, looked up afresh each time so
 * that no pointer to a manager is kept here. Creation calls hand back the manager's handle, and
 * the calls by target hand back its count or answer. When there is no engine they fall back to an
 * empty handle, 0 or false, and callbacks passed in are dropped without being run.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// TweenManager::Of builds the manager on first use, so even a query such as IsTweening can create
// it.
TweenManager* Manager() { return Engine::Exists() ? &TweenManager::Of(Engine::Get()) : nullptr; }
}  // namespace

TweenHandle Tween::Move(Transform* transform, Vector3 to, float seconds) {
    TweenManager* m = Manager();
    return m ? m->Move(transform, to, seconds) : TweenHandle{};
}

TweenHandle Tween::LocalMove(Transform* transform, Vector3 to, float seconds) {
    TweenManager* m = Manager();
    return m ? m->LocalMove(transform, to, seconds) : TweenHandle{};
}

TweenHandle Tween::Rotate(Transform* transform, Vector3 toEulerDegrees, float seconds) {
    TweenManager* m = Manager();
    return m ? m->Rotate(transform, toEulerDegrees, seconds) : TweenHandle{};
}

TweenHandle Tween::RotateQuaternion(Transform* transform, Quaternion to, float seconds) {
    TweenManager* m = Manager();
    return m ? m->RotateQuaternion(transform, to, seconds) : TweenHandle{};
}

TweenHandle Tween::LocalRotate(Transform* transform, Vector3 toEulerDegrees, float seconds) {
    TweenManager* m = Manager();
    return m ? m->LocalRotate(transform, toEulerDegrees, seconds) : TweenHandle{};
}

TweenHandle Tween::LocalRotateQuaternion(Transform* transform, Quaternion to, float seconds) {
    TweenManager* m = Manager();
    return m ? m->LocalRotateQuaternion(transform, to, seconds) : TweenHandle{};
}

TweenHandle Tween::Jump(Transform* transform, Vector3 to, float height, int jumps, float seconds) {
    TweenManager* m = Manager();
    return m ? m->Jump(transform, to, height, jumps, seconds) : TweenHandle{};
}

TweenHandle Tween::ShakePosition(Transform* transform, float seconds, const ShakeOptions& options) {
    TweenManager* m = Manager();
    return m ? m->ShakePosition(transform, seconds, options) : TweenHandle{};
}

TweenHandle Tween::ShakePosition(Transform* transform, float seconds, Vector3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    // The braces fill ShakeOptions by position, so the order here must match its fields.
    return ShakePosition(transform, seconds, ShakeOptions{strength, vibrato, randomness, fadeOut});
}

TweenHandle Tween::Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    TweenManager* m = Manager();
    return m ? m->Float(std::move(get), std::move(set), to, seconds) : TweenHandle{};
}

// The tween keeps the raw pointer and writes through it as it runs, so the float has to outlive
// the tween. It starts with no target; SetTarget with the owning object makes the tween end when
// that object is destroyed.
TweenHandle Tween::Float(float* value, float to, float seconds) {
    TweenManager* m = Manager();
    return m ? m->Float(value, to, seconds) : TweenHandle{};
}

TweenHandle Tween::Fade(std::function<Vector4()> get, std::function<void(Vector4)> set, float toAlpha,
                        float seconds) {
    TweenManager* m = Manager();
    return m ? m->Fade(std::move(get), std::move(set), toAlpha, seconds) : TweenHandle{};
}

int Tween::Complete(const Object* target) {
    TweenManager* m = Manager();
    return m ? m->Complete(target) : 0;
}

int Tween::Kill(const Object* target, bool complete) {
    TweenManager* m = Manager();
    return m ? m->Kill(target, complete) : 0;
}

bool Tween::IsTweening(const Object* target) {
    TweenManager* m = Manager();
    return m && m->IsTweening(target);
}

}  // namespace engine
