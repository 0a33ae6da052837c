#include "common/TimerHelper.h"

void TimerHelper::StartTimer() { timerRoutine = StartCoroutine(TimerRoutine()); }

void TimerHelper::CancelTimer() {
    if (timerRoutine != 0) StopCoroutine(timerRoutine);
}

void TimerHelper::OnDestroy() { CancelTimer(); }

engine::Routine TimerHelper::TimerRoutine() {
    const float wait = duration;  // read once: a later edit does not move a running timer
    if (isRealtime)
        co_await engine::WaitForSecondsRealtime{wait};
    else
        co_await engine::WaitForSeconds{wait};
    callback.Invoke();
}
