/*
 * Show activates the notice and restarts its timer, an Invoke on game time or a coroutine on real
 * time; both end in Hide.
 */
#include "subsystems/ui/TimedNotice.h"

namespace Korvane::Managers {

void TimedNotice::Show() {
    engine::GameObject* shown = notice.Get();
    if (!shown) return;
    shown->SetActive(true);
    // Both timers are cancelled whichever is in use, since realTime may have changed; a leftover
    // one would hide the notice early.
    CancelInvoke("Hide");
    if (hiding_ != 0) StopCoroutine(hiding_);
    hiding_ = 0;
    if (realTime)
        hiding_ = StartCoroutine(HideInRealTime());
    else
        Invoke("Hide", showSeconds, &TimedNotice::Hide);
}

void TimedNotice::Hide() {
    if (engine::GameObject* shown = notice.Get()) shown->SetActive(false);
}

engine::Routine TimedNotice::HideInRealTime() {
    co_await engine::WaitForSecondsRealtime{showSeconds};
    // Cleared so that a later Show does not stop a routine that has already run out.
    hiding_ = 0;
    Hide();
}

}  // namespace Korvane::Managers
