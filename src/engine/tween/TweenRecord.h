#pragma once
// One slot of the tween pool. Internal to the tween library: game code sees TweenHandle only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

enum class TweenKind : unsigned char { Move, LocalMove, Rotate, LocalRotate, Jump, Float, Shake };

enum class SlotState : unsigned char {
    Free,     // on the free list
    Alive,    // running (or waiting out its delay)
    Retired,  // finished or killed; released at the end of the next update pass
};

struct TweenRecord {
    SlotState state = SlotState::Free;
    TweenKind kind = TweenKind::Move;
    uint32_t generation = 1;  // moves on when the tween retires, so old handles go stale at once
    uint64_t sequence = 0;    // creation order

    // Timing, in seconds.
    float duration = 0;
    float delay = 0;
    double elapsed = 0;  // since creation, delay included
    int loops = 1;       // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool unscaled = false;
    bool paused = false;
    bool started = false;  // start values captured (once the delay is over)

    Ref<Transform> transform;  // the moved transform (transform kinds only)
    Ref<Object> target;        // what "complete / kill all on target" matches; liveness is checked each step

    // Values. Start values are captured when the delay ends.
    Vector3 fromPosition{0, 0, 0};
    Vector3 toPosition{0, 0, 0};
    Quaternion fromRotation{1, 0, 0, 0};
    Quaternion toRotation{1, 0, 0, 0};
    float fromValue = 0;
    float toValue = 0;
    float jumpHeight = 0;
    int jumpCount = 1;
    ShakeOptions shake;
    std::vector<Vector3> shakeOffsets;  // keeps its capacity when the slot is reused
    float* floatTarget = nullptr;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace engine
