#pragma once
// The tutorial hand: plays a TutorialType sequence on an interface image, picture by picture, looping until hidden,
// with an optional caption. Show plays the aiming sequence and ShowTap the tapping one, both below the centre.
// It steps on scaled frame time, so it stands still while the game is paused.
#include <string>

#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace Korvane::Managers {

class TutorialType;

class TutorialManager : public engine::Component {
public:
    // Below the racer (which stands near the centre), so that the hand leaves its ready ring in sight.
    static constexpr engine::Vector2 kAimPosition{0, -240};
    static constexpr engine::Vector2 kTapPosition{0, -240};

    engine::Color tutorialColor = engine::Color::White();
    FloatVariable* speedMultiplier = nullptr;       // required
    BoolVariable* isToShowTutorialText = nullptr;   // required
    TutorialType* tutorialType = nullptr;           // the aiming sequence
    TutorialType* currentTutorialType = nullptr;    // the sequence playing
    TutorialType* tapType = nullptr;                // the tapping sequence
    engine::Ref<engine::Image> image;               // its object is active while the tutorial shows
    engine::Ref<engine::TextLabel> tutorialTextUI;  // its parent object shows and hides with it
    std::string tutorialDescription;
    float tempTimeFrame = 0;  // seconds left for the current picture
    engine::SpriteRef tempSprite;

    void Update() override;

    void Show();
    void ShowTap();
    void Hide();

private:
    void Begin(TutorialType* sequence, engine::Vector2 anchoredPosition);
    void ApplyPicture();
    engine::GameObject* CaptionHolder() const;
};

}  // namespace Korvane::Managers
