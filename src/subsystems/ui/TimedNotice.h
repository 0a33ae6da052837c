#pragma once
// A message that shows for a moment: each Show starts its time again, and then the message hides itself.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Korvane::Managers {

class TimedNotice : public engine::Component {
public:
    float showSeconds = 1.6f;                // s of game time (of real time with realTime)
    bool realTime = false;                   // counts real time: the message also goes while the game is paused
    engine::Ref<engine::GameObject> notice;  // kept on an object of its own, so that hiding it stops no timer here

    void Show();
    void Hide();

private:
    engine::Routine HideInRealTime();

    uint64_t hiding_ = 0;  // the real-time wait running; 0 for none
};

}  // namespace Korvane::Managers
