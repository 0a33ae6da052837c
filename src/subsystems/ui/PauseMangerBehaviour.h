#pragma once
// The pause button: opens and closes the pause panel through two channels, shows the matching picture, and owns
// the sound and vibration switches' stored values ("audioON", "vibrationON": 1 on, anything else off, missing on).
//
// The switches are read from the settings store once, in Awake (scene data sets the fields on an inactive object
// and then activates it), and written only by Save.
#include "common/channels/EventChannel.h"
#include "common/channels/SharedConstant.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}  // namespace engine

namespace Korvane::Managers {

class PauseMangerBehaviour : public engine::Component {
public:
    static constexpr const char* kAudioKey = "audioON";
    static constexpr const char* kVibrationKey = "vibrationON";

    VoidChannel* onOpenPanel = nullptr;   // required
    VoidChannel* onClosePanel = nullptr;  // required
    BoolVariable* isOpen = nullptr;       // required
    BoolVariable* AudioStatus = nullptr;
    BoolVariable* VibrationStatus = nullptr;
    BoolConstant* isToHideOnEndScreen = nullptr;
    engine::SpriteRef spritePauseUp;
    engine::SpriteRef spritePauseDown;
    engine::Ref<engine::Image> imageButtonPause;  // required

    void Awake() override;

    void ClickedPauseButton();
    engine::SpriteRef GetPauseButtonSprite() const;
    void HideOnEndScreen();
    void Save();
};

}  // namespace Korvane::Managers
