/*
 * Turns physics contacts into race results. Target contacts count only while gameplay runs, but
 * the finish volume is heeded at any time, once per level load, because reachedEnd blocks a second
 * entry until OnLevelLoaded clears it. The shared arrival count splits the finish: zero means a
 * win, anything else leads to the seat.
 */
#include "subsystems/race/rules/PlayerSensor.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "subsystems/race/rules/TargetManager.h"
#include "subsystems/racer/AnimationManager.h"

namespace {
constexpr float kSeatJumpHeight = 1.0f;  // units
constexpr float kSeatJumpTime = 1.0f;    // s

void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
    if (engine::Transform* transform = t.Get()) transform->gameObject()->SetActive(shown);
}
}  // namespace

void PlayerSensor::OnContactBegin(const engine::Collision& contact) {
    if (!isGamePlayStarted || !isGamePlayStarted->Value()) return;
    engine::GameObject* other = contact.collider ? contact.collider->gameObject() : contact.gameObject;
    if (!other || !other->CompareTag("Target")) return;
    if (auto* holder = other->GetComponentInParent<TargetManager>()) holder->OnHit(other);
    if (playerHitTarget) playerHitTarget->Raise(other);
}

void PlayerSensor::OnEnterVolume(engine::Collider& collider) {
    if (!collider.gameObject()->CompareTag("EndTrack") || reachedEnd) return;
    onPlayerReachedEnd.Raise();
    reachedEnd = true;
    if (fireGameEndEvents && isGamePlayStarted) isGamePlayStarted->SetValue(false);

    // With the count at 0 the first racer passes on and makes it 1; the second finds 1 and is
    // seated, leaving the count alone.
    if (numberOfPlayersReached && numberOfPlayersReached->Value() != 0) {
        SitOnTheSeat();
        if (fireGameEndEvents && onLevelLose) onLevelLose->Raise();
        SetShown(Emoji, true);
        return;
    }

    if (numberOfPlayersReached) numberOfPlayersReached->SetValue(numberOfPlayersReached->Value() + 1);
    if (Korvane::LocalChannel* own = onLevelWinInstancer.Get()) own->Raise();
    // When another racer arrives first, its sensor raises the loss, since the player can no longer
    // win.
    Korvane::VoidChannel* result = fireGameEndEvents ? onLevelWin : onLevelLose;
    if (result) result->Raise();
    SetShown(Crown, true);
}

void PlayerSensor::SitOnTheSeat() {
    // A kinematic body ignores gravity and contact forces, which would otherwise pull against the
    // tween.
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vec3::zero);
        body->SetIsKinematic(true);
    }
    const engine::GameObject* chairPoint = scene()->FindWithTag("ChairPoint");
    const engine::Transform* chair = chairPoint ? chairPoint->transform()->parent() : nullptr;
    if (!chair) return;
    // The callback runs a second later, so it looks the sensor up again instead of holding a bare
    // pointer.
    const engine::Ref<PlayerSensor> self(this);
    engine::Tween::Jump(transform(), chair->position() + chair->forward(), kSeatJumpHeight, 1, kSeatJumpTime)
        .OnComplete([self] {
            if (PlayerSensor* sensor = self.Get())
                if (auto* animation = sensor->GetComponent<AnimationManager>()) animation->SitDown();
        });
}

void PlayerSensor::OnLevelLoaded() {
    reachedEnd = false;
    SetShown(Crown, false);
    SetShown(Emoji, false);
}
