/*
 * A press flips the shared isOpen flag first, and the picture and the channel to raise are then
 * both chosen from its new value. Apart from that, Awake loads the sound and vibration switches
 * from the settings store and Save writes them back.
 */
#include "subsystems/ui/PauseMangerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"

namespace Korvane::Managers {

namespace {
// A missing key means on; only a stored 1 is on, so a stray value reads as off.
bool LoadSwitch(const char* key) { return engine::Settings::Get().GetInt(key, 1) == 1; }
}  // namespace

void PauseMangerBehaviour::Awake() {
    // Both switches are optional; one left unassigned is neither loaded here nor written by Save.
    if (AudioStatus) AudioStatus->SetValue(LoadSwitch(kAudioKey));
    if (VibrationStatus) VibrationStatus->SetValue(LoadSwitch(kVibrationKey));
}

void PauseMangerBehaviour::ClickedPauseButton() {
    // This has to precede the sprite and channel choice below, which would otherwise show the
    // state being left.
    isOpen->SetValue(!isOpen->Value());
    imageButtonPause->sprite = GetPauseButtonSprite();
    if (isOpen->Value())
        onOpenPanel->Raise();
    else
        onClosePanel->Raise();
}

engine::SpriteRef PauseMangerBehaviour::GetPauseButtonSprite() const {
    return isOpen->Value() ? spritePauseDown : spritePauseUp;
}

void PauseMangerBehaviour::HideOnEndScreen() {
    // Without the constant, or with it false, the button stays visible.
    if (isToHideOnEndScreen && isToHideOnEndScreen->Value()) imageButtonPause->gameObject()->SetActive(false);
}

void PauseMangerBehaviour::Save() {
    engine::Settings& settings = engine::Settings::Get();
    if (AudioStatus) settings.SetInt(kAudioKey, AudioStatus->Value() ? 1 : 0);
    if (VibrationStatus) settings.SetInt(kVibrationKey, VibrationStatus->Value() ? 1 : 0);
}

}  // namespace Korvane::Managers
