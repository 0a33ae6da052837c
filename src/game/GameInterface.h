#pragma once
#include <array>
// The game's interface: one canvas with the pause button and pause panel (sound and vibration switches, the
// accessibility switches — colour-blind-safe tiles, reduced motion, larger text — and reload),
// the win and lose panels, the tutorial hand, the place and level labels, and a full-screen fade over level
// changes; plus the haptics and sound fronts that answer game moments while the player's switches allow. The
// panels' buttons take the keys and the gamepad too (a focus frame moved with the arrows or the d-pad, pressed
// with Return, Space or A; Escape, B or Start close the pause panel, and Start opens it). The larger-text switch
// scales every label of the interface; reduced motion shortens the level-change fade. The game scene hands the
// colour-blind and reduced-motion switches on to the tiles, the camera and the injury border.
//
//   interface = BuildGameInterface(scene, {.onLevelLoaded = a.onLevelLoaded, ...});
//   racerAssets.hideTutorial = interface->hideTutorial;            // the first touch hides the hand
//   positioningUi->positionText = interface->placeLabel;           // the standings write "1st", "TIE"...
//   interface->showTapTutorial->Raise();                           // a trapped player is asked to tap
//   racerAssets.aimReady = interface->aimReady;                    // the hand comes back on the first levels
//   racerAssets.pressRefused = interface->pressRefused;            // "wait for the ring" shows for a moment
//
// Everything the interface needs that the game scene does not already have (the switches, the panel state and
// channels, the tutorial and fade channels, the sound sets) is created in the returned struct's own asset set.
#include <memory>

#include "common/channels/AssetSet.h"
#include "common/channels/EventChannel.h"
#include "common/channels/SharedConstant.h"
#include "common/channels/SharedVariable.h"
#include "engine/audio/SoundSynth.h"
#include "game/LevelChangeFade.h"
#include "subsystems/feedback/SoundSet.h"

namespace engine {
class AudioSource;
class Button;
class ButtonNavigator;
class Canvas;
class GameObject;
class Image;
class Material;
class Scene;
class TextLabel;
}  // namespace engine

namespace Korvane::LevelManager {
class LevelLoaderAsync;
}  // namespace Korvane::LevelManager

namespace Korvane::Managers {
class AccessibilitySwitches;
class AudioBehaviour;
class FadeManagerBehaviour;
class InterfaceTextScale;
class PauseMangerBehaviour;
class TimedNotice;
class TutorialManager;
class TutorialType;
class UpdateLabelBehaviour;
class VibrationBehaviour;
}  // namespace Korvane::Managers

class FadeManager;
class PauseBehaviour;
class PauseShortcuts;

// The game scene's assets the interface answers or raises. All are required except the last three.
struct GameInterfaceAssets {
    Korvane::VoidChannel* onLevelLoaded = nullptr;         // fade uncovers, panels reset, pause button back
    Korvane::VoidChannel* OnGameplayStart = nullptr;       // tutorial and level label show
    Korvane::VoidChannel* OnLevelWin = nullptr;            // pause button and level label hide; win feedback
    Korvane::VoidChannel* OnLevelFail = nullptr;           // likewise; fail feedback
    Korvane::VoidChannel* OnActivateWinScreen = nullptr;   // shows the win panel
    Korvane::VoidChannel* OnActivateLoseScreen = nullptr;  // shows the lose panel
    Korvane::VoidChannel* RequestNextLevel = nullptr;      // raised by "next"
    Korvane::VoidChannel* RequestReloadLevel = nullptr;    // raised by "retry" and the pause panel's reload
    Korvane::IntVariable* levelsPlayed = nullptr;          // the level label's number
    // With both set the fade covers every level change: the loader is switched to wait for a signal, each
    // settled level index starts a covering fade, and the completed cover lets the load go on.
    Korvane::IntChannel* dataLoaded = nullptr;
    Korvane::LevelManager::LevelLoaderAsync* loader = nullptr;
    LevelChangeFade fade = LevelChangeFade::ByRenderer;
};

struct GameInterface {
    // Seconds of each half of the level-change fade.
    static constexpr float kFadeDuration = 0.35f;
    // The same with reduced motion: the cover (which closes in from the edges) comes and goes in a blink.
    static constexpr float kReducedFadeDuration = 0.1f;
    // Levels (by the level label's number) on which the hand shows again each time the racer can aim.
    static constexpr int kHintLevels = 2;

    Korvane::AssetSet set;  // owns everything below that is an asset

    // Assets of the interface.
    Korvane::BoolVariable* AudioStatus = nullptr;      // "audioON"
    Korvane::BoolVariable* VibrationStatus = nullptr;  // "vibrationON"
    Korvane::BoolVariable* ColourBlindTiles = nullptr;  // "colourBlindON": the tiles' colour-blind-safe look
    Korvane::BoolVariable* ReducedMotion = nullptr;     // "reducedMotionON": no shake, flash or pulse, short fades
    Korvane::BoolVariable* LargeText = nullptr;         // "largeTextON": the interface's text larger
    Korvane::BoolVariable* isOpen = nullptr;           // the pause panel is open
    Korvane::VoidChannel* onOpenPanel = nullptr;
    Korvane::VoidChannel* onClosePanel = nullptr;
    Korvane::VoidChannel* hideTutorial = nullptr;      // raise to hide the tutorial hand
    Korvane::VoidChannel* showTapTutorial = nullptr;   // raise to show the tapping hand (a trapped player)
    Korvane::VoidChannel* aimReady = nullptr;          // raise when the player's racer can aim again
    Korvane::VoidChannel* pressRefused = nullptr;      // raise when a press came before the racer was ready
    Korvane::VoidChannel* fadeCovered = nullptr;       // raised when a covering fade completes
    Korvane::FloatConstant* fadeTimeScale = nullptr;   // speed factor of the shader fade
    Korvane::BoolVariable* fadeStartsCovered = nullptr;  // the shader fade's start cover, cleared once it is gone
    Korvane::FloatVariable* tutorialSpeed = nullptr;
    Korvane::BoolVariable* showTutorialText = nullptr;
    Korvane::BoolConstant* hideAtLevelEnd = nullptr;
    Korvane::Managers::TutorialType* aimTutorial = nullptr;
    Korvane::Managers::TutorialType* tapTutorial = nullptr;
    Korvane::SoundSetChannel* playSound = nullptr;  // raise with a set to play it through the sound front
    // One set per built-in sound ("jump", "land", "plus", "minus", "trap", "tap", "win", "lose", "click").
    Korvane::Managers::SoundSet* sounds[static_cast<int>(engine::BuiltinSound::Count)] = {};

    // The scene objects and components.
    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Canvas* fadeCanvas = nullptr;
    // The level-change fade: the shader fade when the renderer made before the interface draws its shader
    // (its image draws through fadeMaterial, whose "_Progress" the fade steps), else the tween fade of fadeImage.
    FadeManager* fade = nullptr;
    engine::Image* fadeImage = nullptr;
    Korvane::Managers::FadeManagerBehaviour* shaderFade = nullptr;
    std::shared_ptr<engine::Material> fadeMaterial;
    Korvane::Managers::PauseMangerBehaviour* pauseButton = nullptr;
    engine::Button* pauseButtonClick = nullptr;
    PauseBehaviour* pause = nullptr;
    PauseShortcuts* pauseShortcuts = nullptr;  // Escape, and the window losing the player, open the panel
    engine::GameObject* pausePanel = nullptr;
    engine::Button* soundSwitch = nullptr;
    engine::Button* vibrationSwitch = nullptr;
    engine::Button* colourBlindSwitch = nullptr;  // a row each: the switch's icon beside its caption
    engine::Button* reducedMotionSwitch = nullptr;
    engine::Button* largeTextSwitch = nullptr;
    Korvane::Managers::AccessibilitySwitches* accessibility = nullptr;  // reads and stores those three
    Korvane::Managers::InterfaceTextScale* textScale = nullptr;
    engine::Button* reloadButton = nullptr;
    engine::ButtonNavigator* pauseNavigator = nullptr;  // the keys and the gamepad in the pause panel
    engine::GameObject* winPanel = nullptr;
    engine::Button* nextButton = nullptr;
    engine::GameObject* losePanel = nullptr;
    engine::Button* retryButton = nullptr;
    // The places at the end of a race, one row per racer from the first ("1st  Orange"); the game fills them as
    // a panel shows, the player's row marked. Rows past the racers' count stay empty.
    static constexpr int kPlaceRows = 4;
    std::array<engine::TextLabel*, kPlaceRows> winPlaces{};
    std::array<engine::TextLabel*, kPlaceRows> losePlaces{};
    Korvane::Managers::TutorialManager* tutorial = nullptr;
    Korvane::Managers::TimedNotice* refusal = nullptr;  // shows refusalText for a moment
    engine::TextLabel* refusalText = nullptr;
    // Where a screenshot went, for a moment of real time (a screenshot of the pause panel is one too).
    Korvane::Managers::TimedNotice* screenshotNotice = nullptr;
    engine::TextLabel* screenshotText = nullptr;
    Korvane::Managers::UpdateLabelBehaviour* levelLabel = nullptr;
    engine::TextLabel* levelText = nullptr;
    engine::TextLabel* placeLabel = nullptr;  // written by the standings' place label
    Korvane::Managers::VibrationBehaviour* vibration = nullptr;
    Korvane::Managers::AudioBehaviour* audio = nullptr;
    engine::AudioSource* audioSource = nullptr;

    Korvane::Managers::SoundSet* Sound(engine::BuiltinSound sound) const { return sounds[static_cast<int>(sound)]; }

    std::unique_ptr<engine::SoundLibrary> clips;
};

// Builds the interface in `scene` (before the first frame) and wires it to the game scene's assets.
std::unique_ptr<GameInterface> BuildGameInterface(engine::Scene& scene, const GameInterfaceAssets& assets);
