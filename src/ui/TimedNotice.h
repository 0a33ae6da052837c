#pragma once
// A message that shows for a moment: each Show starts its time again, and then the message hides itself.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Korvane::Managers {

class TimedNotice : public engine::Component {
public:
    float showSeconds = 1.6f;                // s of game time
    engine::Ref<engine::GameObject> notice;  // kept on an object of its own, so that hiding it stops no timer here

    void Show();
    void Hide();
};

}  // namespace Korvane::Managers
