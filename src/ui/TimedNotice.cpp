/*
 * Activates an object and hides it after showSeconds.
 */
#include "ui/TimedNotice.h"

namespace Korvane::Managers {

void TimedNotice::Show() {
    engine::GameObject* shown = notice.Get();
    if (!shown) return;
    shown->SetActive(true);
    // Otherwise a second Show after one second would be cut short 0.6 s later by the first timer.
    CancelInvoke("Hide");
    Invoke("Hide", showSeconds, &TimedNotice::Hide);
}

void TimedNotice::Hide() {
    if (engine::GameObject* shown = notice.Get()) shown->SetActive(false);
}

}  // namespace Korvane::Managers
