#pragma once
// The front door for game code: tweens on the running engine's manager, without passing it around.
//   engine::Tween::Move(body, end, 0.5f).OnComplete([this] { playerStopped->Raise(); });
// With no engine running every call gives an inactive handle and does nothing.
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;

struct Tween {
    static TweenHandle Move(Transform* transform, Vector3 to, float seconds);
    static TweenHandle LocalMove(Transform* transform, Vector3 to, float seconds);
    static TweenHandle Rotate(Transform* transform, Vector3 toEulerDegrees, float seconds);
    static TweenHandle RotateQuaternion(Transform* transform, Quaternion to, float seconds);
    static TweenHandle LocalRotate(Transform* transform, Vector3 toEulerDegrees, float seconds);
    static TweenHandle LocalRotateQuaternion(Transform* transform, Quaternion to, float seconds);
    static TweenHandle Jump(Transform* transform, Vector3 to, float height, int jumps, float seconds);
    static TweenHandle ShakePosition(Transform* transform, float seconds, const ShakeOptions& options = {});
    static TweenHandle ShakePosition(Transform* transform, float seconds, Vector3 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    static TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
    static TweenHandle Float(float* value, float to, float seconds);
    static TweenHandle Fade(std::function<Vector4()> get, std::function<void(Vector4)> set, float toAlpha,
                            float seconds);

    static int Complete(const Object* target);
    static int Kill(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
};

}  // namespace engine
