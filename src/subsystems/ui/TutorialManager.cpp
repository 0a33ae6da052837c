/*
 * Begin rewinds a sequence, loads its first picture and activates the image. Update then counts
 * that picture's time down and fetches the next one when it runs out. Both pass through the temp
 * fields, which GetSprite fills and ApplyPicture copies to the image and caption.
 */
#include "subsystems/ui/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "subsystems/ui/TutorialType.h"

namespace Korvane::Managers {

void TutorialManager::Show() { Begin(tutorialType, kAimPosition); }

void TutorialManager::ShowTap() { Begin(tapType, kTapPosition); }

void TutorialManager::Begin(TutorialType* sequence, engine::Vector2 anchoredPosition) {
    if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->anchoredPosition = anchoredPosition;
    sequence->Reset();
    sequence->GetSprite(tempSprite, tempTimeFrame, tutorialDescription);
    ApplyPicture();
    // Activated only after the picture is applied, so the previous sequence's last picture does
    // not show.
    image->gameObject()->SetActive(true);
    currentTutorialType = sequence;
}

void TutorialManager::Hide() {
    image->gameObject()->SetActive(false);
    // The caption is hidden separately because its holder need not be below the image's object.
    CaptionHolder()->SetActive(false);
}

void TutorialManager::Update() {
    if (!image || !image->gameObject()->activeSelf()) return;
    // With a multiplier of 2, a picture given 1 second stays for half a second.
    tempTimeFrame -= engine::Time::deltaTime() * speedMultiplier->Value();
    if (tempTimeFrame > 0) return;
    // The next picture gets its whole time: the overshoot of this one is dropped.
    currentTutorialType->GetSprite(tempSprite, tempTimeFrame, tutorialDescription);
    ApplyPicture();
}

void TutorialManager::ApplyPicture() {
    image->sprite = tempSprite;
    tutorialTextUI->text = tutorialDescription;
    // The size comes from the sprite, so this follows its assignment.
    image->SetNativeSize();
    image->color = tutorialColor;
    tutorialTextUI->color = tutorialColor;
    // The caption switch is read again for each picture, so changing it takes effect at the next
    // one.
    CaptionHolder()->SetActive(isToShowTutorialText->Value());
}

engine::GameObject* TutorialManager::CaptionHolder() const {
    engine::Transform* parent = tutorialTextUI->transform()->parent();
    // A label without a parent is switched itself.
    return parent ? parent->gameObject() : tutorialTextUI->gameObject();
}

}  // namespace Korvane::Managers
