/*
 * Builds the game's whole interface in code and wires it to the game's channels.
 * BuildGameInterface first creates the shared variables and channels, then lets one builder after
 * another hang labels, panels, notices and fades in the scene and store their pointers in the
 * GameInterface it returns. Control runs through listeners: the game's channels show and hide
 * elements, and button presses flip shared variables or raise requests for a reload or the next
 * level. The order of the builders matters, since later ones use what earlier ones stored: the end
 * panels need the pause component, the click feedback needs the finished buttons, and the text
 * scaling needs the labels.
 */
#include "game/GameInterface.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonNavigator.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSettings.h"
#include "game/LevelChangeCover.h"
#include "subsystems/feedback/AudioBehaviour.h"
#include "subsystems/feedback/VibrationBehaviour.h"
#include "subsystems/flow/LevelLoaderAsync.h"
#include "subsystems/ui/AccessibilitySwitches.h"
#include "subsystems/ui/AnimationCurve.h"
#include "subsystems/ui/ButtonPressedDisplacement.h"
#include "subsystems/ui/FadeManager.h"
#include "subsystems/ui/FadeManagerBehaviour.h"
#include "subsystems/ui/InterfaceTextScale.h"
#include "subsystems/ui/PauseBehaviour.h"
#include "subsystems/ui/PauseMangerBehaviour.h"
#include "subsystems/ui/PauseShortcuts.h"
#include "subsystems/ui/PointerEventTrigger.h"
#include "subsystems/ui/TimedNotice.h"
#include "subsystems/ui/ToggleButtonBehaviour.h"
#include "subsystems/ui/TutorialManager.h"
#include "subsystems/ui/TutorialType.h"
#include "subsystems/ui/UIPauseMenuReload.h"
#include "subsystems/ui/UpdateLabelBehaviour.h"

using namespace Korvane;
using namespace Korvane::Managers;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Layout, in canvas units of the 1080 x 1920 reference screen.
constexpr float kMargin = 40;
constexpr float kPauseButtonSize = 140;
constexpr float kSwitchSize = 180;
// No taller than the end panels, which a landscape screen (1080 canvas units high) still shows whole.
constexpr Vector2 kPausePanelSize{760, 1040};
// Heights in the pause box count from its centre, and its top edge is at 520. The title covers 460
// to 360 and these switches 340 to 160, which leaves 45 units before the first row starts at 115.
constexpr float kSwitchesY = 250;  // the sound and vibration switches, side by side under the title
// The accessibility switches: one row each under the sound and vibration switches, its icon left of its caption.
constexpr Vector2 kSwitchRowSize{640, 110};
constexpr float kFirstRowY = 60;
// Rows are 110 high, so a step of 130 leaves 20 between them. Three rows sit at 60, -70 and -200,
// the last one ending at -255; the reload button starts at -315. A fourth row would be centred at
// -330 and overlap that button.
constexpr float kRowStep = 130;
constexpr float kRowIconSize = 100;
// Measured from the centre of a 640 wide row: the icon covers -305 to -205 and the caption -180 to
// 290, so both stay inside the row's edges at -320 and 320 with 25 units between them.
constexpr float kRowIconX = -255;
constexpr Vector2 kRowCaptionAt{55, 0};
constexpr Vector2 kRowCaptionSize{470, 100};
constexpr float kRowFontSize = 48;
constexpr float kReloadY = -390;
constexpr Color kRowColor{0.19f, 0.23f, 0.33f, 1};
constexpr Vector2 kEndPanelSize{760, 1060};
constexpr float kEndPlaceFontSize = 46;
// The place rows lie between the icon, which ends at 60, and the button, whose top is at -315. The
// first row is centred at -20; five rows end at -299, while a sixth would end at -361 and run into
// the button.
constexpr float kEndPlaceRowHeight = 62;  // room for the places' larger text
constexpr Vector2 kWideButtonSize{440, 150};
constexpr float kEndIconSize = 300;
constexpr float kLevelFontSize = 64;
constexpr float kPlaceFontSize = 96;
constexpr float kButtonFontSize = 64;
constexpr float kCaptionFontSize = 52;
constexpr float kNoticeFontSize = 40;
constexpr float kScreenshotNoticeSeconds = 2.5f;
constexpr Color kPanelColor{0.13f, 0.16f, 0.24f, 1};
constexpr Color kDimColor{0, 0, 0, 0.55f};
constexpr Color kButtonColor{0.98f, 0.72f, 0.15f, 1};
constexpr Color kTutorialColor{1, 1, 1, 0.95f};
constexpr Color kNoticeColor{1.0f, 0.88f, 0.2f, 1};  // the ready ring's colour: the message points at it
constexpr Color kFocusColor{1, 1, 1, 1};
constexpr float kFocusMargin = 18;  // how far the focus frame stands out around its button
constexpr int kFadeSortingOrder = 100;

// The tutorial's flip-books, in frames of a 30-per-second animation: press, then hold the drag; tap, lift.
constexpr float kAimPressFrames = 12;
// At 30 frames a second the drag picture stays for 1.2 s after 0.4 s of press, while the two tap
// pictures get 0.2 s each, which makes the tap look hurried.
constexpr float kAimDragFrames = 36;
constexpr float kTapFrames = 6;

// Anchors and pivot are fractions of the parent and of the element itself. The presets below keep
// min equal to max, so the element has a fixed size, and put the pivot on the same point, so a
// position is the offset of that corner. With kTopRight, {-40, -40} puts the element's top right
// corner 40 units in from both edges.
struct Anchors {
    Vector2 min{0.5f, 0.5f};
    Vector2 max{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
};
constexpr Anchors kCentre{};
constexpr Anchors kTopRight{{1, 1}, {1, 1}, {1, 1}};
constexpr Anchors kTopLeft{{0, 1}, {0, 1}, {0, 1}};
constexpr Anchors kTopCentre{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};

// A null parent makes the object a root of the scene. sizeDelta is the element's real size only
// while both anchors are the same point; with anchors apart it is added to the span between them.
GameObject* Element(engine::Scene& scene, const char* name, GameObject* parent, Anchors anchors, Vector2 position,
                    Vector2 size) {
    GameObject* object = scene.CreateGameObject(name, parent ? parent->transform() : nullptr);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchors.min, anchors.max);
    rect->pivot = anchors.pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

// Fills its parent, whatever that is: under a canvas it covers the screen, under a button just the
// button. Once it is stretched, its sizeDelta means how far it reaches beyond the parent, which
// AddFocusMark relies on.
GameObject* FullScreen(engine::Scene& scene, const char* name, GameObject* parent) {
    GameObject* object = Element(scene, name, parent, kCentre, {0, 0}, {0, 0});
    object->GetComponent<engine::RectTransform>()->Stretch();
    return object;
}

// A null sprite is allowed here: dims and covers need no more than a colour, and the switch icons
// get their sprite from AddToggle straight afterwards.
engine::Image* Picture(GameObject* object, engine::SpriteRef sprite, Color color = Color::White()) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

// The text sits on a child of its own that fills `parent`, so place and size are set on the
// parent. The returned label is for changing text or colour; the notices are shown and hidden
// through the parent, which takes the text with it.
engine::TextLabel* Label(engine::Scene& scene, GameObject* parent, const char* name, std::string text, float size) {
    GameObject* object = FullScreen(scene, name, parent);
    auto* label = object->AddComponent<engine::TextLabel>();
    label->text = std::move(text);
    label->fontSize = size;
    label->bold = true;
    label->outlineWidth = 0.35f;
    label->outlineColor = Color::Black();
    return label;
}

// A rounded button with a caption that sinks while it is held.
engine::Button* CaptionButton(engine::Scene& scene, GameObject* parent, const char* name, const char* caption,
                              Vector2 position) {
    // The button object carries the picture and takes the press, while the caption is a child, so
    // the caption can move on its own without moving the area that is pressed.
    GameObject* object = Element(scene, name, parent, kCentre, position, kWideButtonSize);
    auto* image = Picture(object, engine::ProceduralSprites::Get().roundedRect, kButtonColor);
    image->type = engine::ImageType::Sliced;
    auto* button = object->AddComponent<engine::Button>();
    // No built-in transition: the sinking caption is the answer to a press, and a tint on top
    // would give a second one.
    button->transition = engine::ButtonTransition::None;
    engine::TextLabel* text = Label(scene, object, "Caption", caption, kButtonFontSize);
    auto* shift = object->AddComponent<ButtonPressedDisplacement>();
    shift->textRect = text->GetComponent<engine::RectTransform>();
    auto* trigger = object->AddComponent<PointerEventTrigger>();
    // Down and Up have to come in pairs, or the caption would stay sunk. The lambdas may hold the
    // bare pointer because the trigger and the displacement sit on the same object.
    trigger->onPointerDown.AddListener([shift] { shift->Down(); });
    trigger->onPointerUp.AddListener([shift] { shift->Up(); });
    return button;
}

// The frame that shows the keys' and the gamepad's focus on a button, hidden until the button has it.
void AddFocusMark(engine::Scene& scene, engine::Button* button) {
    GameObject* mark = FullScreen(scene, "Focus", button->gameObject());
    // The frame already fills the button, so this is its extra size: 2 * 18 adds 18 units on each
    // side, and a 440 by 150 button gets a 476 by 186 frame.
    mark->GetComponent<engine::RectTransform>()->sizeDelta = {2 * kFocusMargin, 2 * kFocusMargin};
    engine::Image* frame = Picture(mark, engine::ProceduralSprites::Get().roundedFrame, kFocusColor);
    frame->type = engine::ImageType::Sliced;
    // The frame is larger than the button and drawn over it; as a raycast target it would catch
    // presses in its margin and on the button itself.
    frame->raycastTarget = false;
    mark->SetActive(false);
    button->focusMark = mark;
}

// A panel's buttons in the order the keys and the gamepad move through them, each with its focus frame.
engine::ButtonNavigator* AddNavigator(engine::Scene& scene, GameObject* panel,
                                      std::initializer_list<engine::Button*> buttons) {
    // The order of `buttons` is the order of focus. A button belongs in one navigator call only: a
    // second call would add another frame and replace the focusMark pointer, leaving the first
    // frame without a user.
    auto* navigator = panel->AddComponent<engine::ButtonNavigator>();
    for (engine::Button* button : buttons) {
        AddFocusMark(scene, button);
        navigator->buttons.emplace_back(button);
    }
    return navigator;
}

// The pause button's picture while the panel is open: a white "play" triangle (resume), tinted by its image.
engine::SpriteRef MakeResumeSprite(int size) {
    std::shared_ptr<engine::Sprite> sprite = engine::MakeSprite("Resume", size, size);
    constexpr int kSamples = 4;  // per axis, for smooth edges
    const float s = static_cast<float>(size);
    // Corners: left edge at 28 % of the width, the tip at 80 %, 22 % margins top and bottom.
    const Vector2 a{0.28f * s, 0.22f * s}, b{0.28f * s, 0.78f * s}, c{0.80f * s, 0.5f * s};
    auto inside = [&](Vector2 p) {
        // The cross product of the edge p0 to p1 with the way from p0 to q: positive when q lies
        // to the left of the edge, zero on it. A point is inside when it is left of or on all
        // three edges, which works only because a, c, b run counter-clockwise with y up. Reversing
        // the corner order would leave the picture empty.
        auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        return side(a, c, p) >= 0 && side(c, b, p) >= 0 && side(b, a, p) >= 0;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Counts how many of the pixel's 16 sample points fall inside the triangle. The
            // samples sit at 0.125, 0.375, 0.625 and 0.875 on each axis, evenly spaced around the
            // pixel's centre.
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside({static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                    static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples});
            // Four bytes per pixel, row after row. The row order does not matter for this shape,
            // since its top and bottom halves mirror each other.
            uint8_t* px = sprite->pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(size) + x) * 4;
            // Colour is white even where alpha will be 0: filtering mixes neighbouring pixels, and
            // black ones outside the shape would darken its edge.
            px[0] = px[1] = px[2] = 255;
            // Coverage becomes alpha: 16 hits give 255, 8 hits give 127 (2040 / 16, rounded down)
            // and none gives 0. The int product is at most 4080, so it cannot overflow, and the
            // result fits a byte.
            px[3] = static_cast<uint8_t>(hits * 255 / (kSamples * kSamples));
        }
    return sprite;
}

// Makes `object` a switch over a shared bool shown by `icon`: the press flips it, the picture follows each change.
engine::Button* AddToggle(GameObject* object, engine::Image* icon, BoolVariable* variable, engine::SpriteRef on,
                          engine::SpriteRef off) {
    // The switch's own Start shows the value too, but only once its panel first opens: show it from the start.
    icon->sprite = variable->Value() ? on : off;
    auto* button = object->AddComponent<engine::Button>();
    button->transition = engine::ButtonTransition::None;
    auto* toggle = object->AddComponent<ToggleButtonBehaviour>();
    // The sprites are moved only now, after the first picture was chosen from them above; moving
    // them earlier would leave that choice with an empty reference.
    toggle->onSprite = std::move(on);
    toggle->offSprite = std::move(off);
    toggle->toggleVariable = variable;
    toggle->image = icon;
    // The press changes just the variable; the picture follows through the variable's own listener
    // below. That way a change from elsewhere, such as a stored setting being loaded, updates the
    // icon too.
    button->onClick.AddListener([toggle] { toggle->Toggle(); });
    variable->AddListener(toggle, &ToggleButtonBehaviour::UpdateSprite);
    return button;
}

engine::Button* Switch(engine::Scene& scene, GameObject* parent, const char* name, BoolVariable* variable,
                       engine::SpriteRef on, engine::SpriteRef off, Vector2 position) {
    GameObject* object = Element(scene, name, parent, kCentre, position, {kSwitchSize, kSwitchSize});
    // Here the icon's object is also the button, so the picture itself takes the press. SwitchRow
    // differs in that its icon is a child of the pressed row.
    return AddToggle(object, Picture(object, nullptr), variable, std::move(on), std::move(off));
}

// A switch as a row: its icon beside a caption that says what it does; the whole row takes the press and the focus.
engine::Button* SwitchRow(engine::Scene& scene, GameObject* parent, const char* name, const char* caption,
                          BoolVariable* variable, engine::SpriteRef on, engine::SpriteRef off, int row) {
    // Rows count from 0 downwards: row 0 is at 60, row 1 at 60 - 130 = -70 and row 2 at -200.
    const float y = kFirstRowY - kRowStep * static_cast<float>(row);
    GameObject* object = Element(scene, name, parent, kCentre, {0, y}, kSwitchRowSize);
    engine::Image* back = Picture(object, engine::ProceduralSprites::Get().roundedRect, kRowColor);
    back->type = engine::ImageType::Sliced;
    GameObject* iconObject = Element(scene, "Icon", object, kCentre, {kRowIconX, 0}, {kRowIconSize, kRowIconSize});
    engine::Image* icon = Picture(iconObject, nullptr);
    // Lets a press on the icon reach the row behind it, which is the object that carries the
    // button.
    icon->raycastTarget = false;
    GameObject* captionObject = Element(scene, "Caption", object, kCentre, kRowCaptionAt, kRowCaptionSize);
    Label(scene, captionObject, "Text", caption, kRowFontSize)->alignment = engine::TextAlignment::Left;
    return AddToggle(object, icon, variable, std::move(on), std::move(off));
}

// Has to run before any builder, because they copy these pointers into components and listeners.
// The set creates the objects and the interface struct keeps the pointers to them.
void MakeAssets(GameInterface& ui) {
    AssetSet& set = ui.set;
    ui.AudioStatus = set.Create<BoolVariable>("AudioStatus", true);
    ui.VibrationStatus = set.Create<BoolVariable>("VibrationStatus", true);
    ui.ColourBlindTiles = set.Create<BoolVariable>("ColourBlindTiles", false);
    ui.ReducedMotion = set.Create<BoolVariable>("ReducedMotion", false);
    ui.LargeText = set.Create<BoolVariable>("LargeText", false);
    ui.isOpen = set.Create<BoolVariable>("isOpen", false);
    ui.onOpenPanel = set.Create<VoidChannel>("onOpenPanel");
    ui.onClosePanel = set.Create<VoidChannel>("onClosePanel");
    ui.hideTutorial = set.Create<VoidChannel>("hideTutorial");
    ui.showTapTutorial = set.Create<VoidChannel>("showTapTutorial");
    ui.aimReady = set.Create<VoidChannel>("aimReady");
    ui.pressRefused = set.Create<VoidChannel>("pressRefused");
    ui.fadeCovered = set.Create<VoidChannel>("fadeCovered");
    ui.fadeTimeScale = set.Create<FloatConstant>("fadeTimeScale", 1.0f);
    // Read by the shader fade alone; the tween fade has its own startFaded flag, set in BuildFade.
    ui.fadeStartsCovered = set.Create<BoolVariable>("fadeStartsCovered", true);
    ui.tutorialSpeed = set.Create<FloatVariable>("tutorialSpeed", 1.0f);
    ui.showTutorialText = set.Create<BoolVariable>("isToShowTutorialText", true);
    ui.hideAtLevelEnd = set.Create<BoolConstant>("isToHideAtLevelEnd", true);
    ui.playSound = set.Create<SoundSetChannel>("playSound");

    const engine::SpriteSet& sprites = engine::ProceduralSprites::Get();
    ui.aimTutorial = set.Create<TutorialType>("aimTutorial");
    // Sprites and times are matched by index: the press picture goes with the first time and the
    // drag picture with the second, so both lists need the same length.
    ui.aimTutorial->sprites = {sprites.handTap, sprites.handDrag};
    ui.aimTutorial->times = {kAimPressFrames, kAimDragFrames};
    ui.aimTutorial->text = "Drag to aim, release to jump";
    ui.tapTutorial = set.Create<TutorialType>("tapTutorial");
    ui.tapTutorial->sprites = {sprites.handTap, sprites.handDrag};
    ui.tapTutorial->times = {kTapFrames, kTapFrames};
    ui.tapTutorial->text = "Tap fast to break free";

    const engine::AudioMixer* mixer = engine::Audio::mixer();
    // The clips are made at the mixer's own rate. Without a mixer they are still made, at 48000,
    // so the sound sets below have something to point at.
    ui.clips = std::make_unique<engine::SoundLibrary>(mixer ? mixer->sampleRate() : 48000);
    for (int i = 0; i < static_cast<int>(engine::BuiltinSound::Count); ++i) {
        const auto sound = static_cast<engine::BuiltinSound>(i);
        auto* soundSet = set.Create<SoundSet>(std::string(engine::BuiltinSoundName(sound)));
        soundSet->tag = std::string(engine::BuiltinSoundName(sound));
        // The set holds a bare pointer into ui.clips, so the library must stay alive and keep its
        // clips in place for as long as the sounds can be played.
        soundSet->soundsElements = {&ui.clips->Get(sound)};
        soundSet->isOnePlayShoot = true;  // moments overlap: a landing does not cut a jump short
        // The slot is the enum's value, so ui.sounds needs a place for each value below Count, and
        // a new built-in sound gets its set through this loop without further code.
        ui.sounds[i] = soundSet;
    }
}

// Both behaviours hold the same shared variables as the pause panel's switches, so a flipped
// switch reaches them without extra wiring. Sounds arrive by the playSound channel or, from
// WireFeedback, by direct calls.
void BuildFeedback(engine::Scene& scene, GameInterface& ui) {
    GameObject* object = scene.CreateGameObject("Feedback", ui.root->transform());
    ui.vibration = object->AddComponent<VibrationBehaviour>();
    ui.vibration->vibrationStatus = ui.VibrationStatus;
    ui.audioSource = object->AddComponent<engine::AudioSource>();
    ui.audio = object->AddComponent<AudioBehaviour>();
    ui.audio->audioStatus = ui.AudioStatus;
    ui.audio->audioSource = ui.audioSource;
    ui.playSound->AddListener(ui.audio, &AudioBehaviour::PlaySound);
}

// Builds the pause button, its panel and the listeners between them. The panel and the pause state
// follow the open and close channels rather than the click, so the button, the keys and the
// gamepad lead to the same two listeners. Needs the assets from MakeAssets, and must run before
// BuildEndPanels and WireFeedback.
void BuildPause(engine::Scene& scene, GameInterface& ui, const GameInterfaceAssets& assets) {
    const engine::SpriteSet& sprites = engine::ProceduralSprites::Get();

    // The button: fields first, then activation, so that the stored switches load with the fields in place.
    GameObject* buttonObject = Element(scene, "PauseButton", ui.root, kTopRight, {-kMargin, -kMargin},
                                       {kPauseButtonSize, kPauseButtonSize});
    buttonObject->SetActive(false);
    engine::Image* buttonImage = Picture(buttonObject, sprites.pause);
    ui.pauseButtonClick = buttonObject->AddComponent<engine::Button>();
    ui.pauseButton = buttonObject->AddComponent<PauseMangerBehaviour>();
    PauseMangerBehaviour* button = ui.pauseButton;
    button->onOpenPanel = ui.onOpenPanel;
    button->onClosePanel = ui.onClosePanel;
    button->isOpen = ui.isOpen;
    button->AudioStatus = ui.AudioStatus;
    button->VibrationStatus = ui.VibrationStatus;
    button->isToHideOnEndScreen = ui.hideAtLevelEnd;
    button->spritePauseUp = sprites.pause;
    button->spritePauseDown = MakeResumeSprite(engine::ui_settings::kIconSize);
    button->imageButtonPause = buttonImage;
    ui.accessibility = buttonObject->AddComponent<AccessibilitySwitches>();
    ui.accessibility->colourBlindTiles = ui.ColourBlindTiles;
    ui.accessibility->reducedMotion = ui.ReducedMotion;
    ui.accessibility->largeText = ui.LargeText;
    buttonObject->SetActive(true);
    ui.pauseButtonClick->onClick.AddListener([button] { button->ClickedPauseButton(); });
    // The gamepad's Start pauses too.
    buttonObject->AddComponent<engine::ButtonShortcut>()->gamepadButton = engine::GamepadButton::Start;

    // The panel, under the button in drawing order so that the button stays on top to close it again.
    ui.pausePanel = FullScreen(scene, "PausePanel", ui.root);
    // Taking the button's index puts the panel right before it and moves the button up by one. As
    // built now, the root's children before the button have indices 0 to 4, so the panel lands on
    // 5 and the button on 6.
    ui.pausePanel->transform()->SetSiblingIndex(buttonObject->transform()->GetSiblingIndex());
    Picture(ui.pausePanel, nullptr, kDimColor);
    GameObject* box = Element(scene, "Box", ui.pausePanel, kCentre, {0, 0}, kPausePanelSize);
    engine::Image* boxImage = Picture(box, sprites.roundedRect, kPanelColor);
    boxImage->type = engine::ImageType::Sliced;
    Label(scene, Element(scene, "Title", box, kTopCentre, {0, -60}, {700, 100}), "Text", "PAUSED", kLevelFontSize);
    ui.soundSwitch =
        Switch(scene, box, "SoundSwitch", ui.AudioStatus, sprites.soundOn, sprites.soundOff, {-150, kSwitchesY});
    ui.vibrationSwitch = Switch(scene, box, "VibrationSwitch", ui.VibrationStatus, sprites.vibrationOn,
                                sprites.vibrationOff, {150, kSwitchesY});
    ui.colourBlindSwitch = SwitchRow(scene, box, "ColourBlindSwitch", "Colour-blind", ui.ColourBlindTiles,
                                     sprites.colourBlindOn, sprites.colourBlindOff, 0);
    ui.reducedMotionSwitch = SwitchRow(scene, box, "ReducedMotionSwitch", "Reduce motion", ui.ReducedMotion,
                                       sprites.reducedMotionOn, sprites.reducedMotionOff, 1);
    ui.largeTextSwitch = SwitchRow(scene, box, "LargeTextSwitch", "Large text", ui.LargeText, sprites.largeTextOn,
                                   sprites.largeTextOff, 2);
    ui.reloadButton = CaptionButton(scene, box, "ReloadButton", "reload", {0, kReloadY});
    auto* reload = ui.reloadButton->gameObject()->AddComponent<UIPauseMenuReload>();
    reload->reload = assets.RequestReloadLevel;
    // The reload goes out with the game running again: a paused clock would hold the level change.
    ui.reloadButton->onClick.AddListener([button, reload, isOpen = ui.isOpen] {
        // The same call opens and closes the panel, so it is made only while isOpen is true; on a
        // closed panel it would count as a press to open. Reload comes second, after the close
        // listeners have run.
        if (isOpen->Value()) button->ClickedPauseButton();
        reload->Reload();
    });
    // The keys and the gamepad: down through the switches and reload to the resume button; Escape, B or Start
    // close the panel as the resume button does.
    ui.pauseNavigator = AddNavigator(scene, ui.pausePanel,
                                     {ui.soundSwitch, ui.vibrationSwitch, ui.colourBlindSwitch, ui.reducedMotionSwitch,
                                      ui.largeTextSwitch, ui.reloadButton, ui.pauseButtonClick});
    // isOpen is captured as a copy of the pointer, so the lambda does not hold on to the `ui`
    // reference, which belongs to this call.
    ui.pauseNavigator->onCancel.AddListener([button, isOpen = ui.isOpen] {
        if (isOpen->Value()) button->ClickedPauseButton();
    });
    ui.pausePanel->SetActive(false);

    // Sits on the root and not on the panel, because the panel is inactive most of the time.
    // BuildEndPanels uses this component as the owner of its listeners too.
    ui.pause = ui.root->AddComponent<PauseBehaviour>();
    PauseBehaviour* pause = ui.pause;
    GameObject* panel = ui.pausePanel;
    ui.onOpenPanel->AddListener(pause, [pause, panel] {
        panel->SetActive(true);
        pause->SetPauseState(true);
    });
    // Undoes the opening and then saves, so settings are written once per closing and not at each
    // flip of a switch.
    ui.onClosePanel->AddListener(pause, [pause, panel, button] {
        panel->SetActive(false);
        pause->SetPauseState(false);
        button->Save();
    });
    ui.pauseShortcuts = ui.root->AddComponent<PauseShortcuts>();
    ui.pauseShortcuts->pauseButton = button;
    // Winning and failing hide the button the same way; without this the player could pause over
    // an end panel.
    assets.OnLevelWin->AddListener(button, &PauseMangerBehaviour::HideOnEndScreen);
    assets.OnLevelFail->AddListener(button, &PauseMangerBehaviour::HideOnEndScreen);
    // The button comes back with the next level (it was hidden when the last one ended).
    assets.onLevelLoaded->AddListener(button, [buttonObject] { buttonObject->SetActive(true); });
}

// Builds one end panel, hidden, and hands its button and place labels back through the reference
// parameters, which are members of `ui`. The panel has no click action of its own yet:
// BuildEndPanels adds it, since winning and losing ask for different things.
GameObject* BuildEndPanel(engine::Scene& scene, GameInterface& ui, const char* name, engine::SpriteRef icon,
                          const char* title, const char* caption, engine::Button*& outButton,
                          std::array<engine::TextLabel*, GameInterface::kPlaceRows>& outPlaces) {
    GameObject* panel = FullScreen(scene, name, ui.root);
    Picture(panel, nullptr, kDimColor);
    GameObject* box = Element(scene, "Box", panel, kCentre, {0, 0}, kEndPanelSize);
    engine::Image* boxImage = Picture(box, engine::ProceduralSprites::Get().roundedRect, kPanelColor);
    boxImage->type = engine::ImageType::Sliced;
    Label(scene, Element(scene, "Title", box, kTopCentre, {0, -40}, {700, 130}), "Text", title, kPlaceFontSize);
    Picture(Element(scene, "Icon", box, kCentre, {0, 210}, {kEndIconSize, kEndIconSize}), std::move(icon));
    for (int row = 0; row < GameInterface::kPlaceRows; ++row) {
        // Row 0 is at -20, row 1 at -20 - 62 = -82, row 2 at -144, and so on downwards.
        const Vector2 at{0, -20 - kEndPlaceRowHeight * static_cast<float>(row)};
        GameObject* line = Element(scene, ("Place " + std::to_string(row + 1)).c_str(), box, kCentre, at,
                                   {600, kEndPlaceRowHeight});
        // The text starts empty, so a row without a place shows nothing; the pointer is kept so
        // that the places can be written later.
        outPlaces[static_cast<size_t>(row)] = Label(scene, line, "Text", "", kEndPlaceFontSize);
    }
    outButton = CaptionButton(scene, box, "Button", caption, {0, -390});
    AddNavigator(scene, panel, {outButton});  // Return, Space or A press it
    panel->SetActive(false);
    return panel;
}

void BuildEndPanels(engine::Scene& scene, GameInterface& ui, const GameInterfaceAssets& assets) {
    const engine::SpriteSet& sprites = engine::ProceduralSprites::Get();
    ui.winPanel =
        BuildEndPanel(scene, ui, "WinPanel", sprites.crown, "YOU WIN!", "next", ui.nextButton, ui.winPlaces);
    ui.losePanel =
        BuildEndPanel(scene, ui, "LosePanel", sprites.sadEmoji, "YOU LOSE", "retry", ui.retryButton, ui.losePlaces);
    GameObject* win = ui.winPanel;
    GameObject* lose = ui.losePanel;
    VoidChannel* next = assets.RequestNextLevel;
    VoidChannel* reload = assets.RequestReloadLevel;
    // The panel is hidden before the request goes out, so listeners that react at once already
    // find it closed. The lambda copies the two pointers and does not depend on `ui` or `assets`.
    ui.nextButton->onClick.AddListener([win, next] {
        win->SetActive(false);
        next->Raise();
    });
    ui.retryButton->onClick.AddListener([lose, reload] {
        lose->SetActive(false);
        reload->Raise();
    });
    // The panels themselves are inactive when these events arrive, so the listeners belong to the
    // pause component on the root. BuildPause must therefore have run before.
    engine::Component* owner = ui.pause;
    assets.OnActivateWinScreen->AddListener(owner, [win] { win->SetActive(true); });
    assets.OnActivateLoseScreen->AddListener(owner, [lose] { lose->SetActive(true); });
    // Hides both panels even if the level was loaded by another way than their buttons, so none is
    // carried over into the new level.
    assets.onLevelLoaded->AddListener(owner, [win, lose] {
        win->SetActive(false);
        lose->SetActive(false);
    });
}

void BuildTutorial(engine::Scene& scene, GameInterface& ui, const GameInterfaceAssets& assets) {
    // The holder has no size and serves as a centre point: the hand sits on it and the caption 420
    // units below. The manager on it gets both pictures and texts as fields.
    GameObject* holder = Element(scene, "Tutorial", ui.root, kCentre, {0, 0}, {0, 0});
    GameObject* hand = Element(scene, "Hand", holder, kCentre, {0, 0}, {256, 256});
    engine::Image* handImage = Picture(hand, nullptr);
    handImage->raycastTarget = false;  // the hand must not take the touch it asks for
    GameObject* captionHolder = Element(scene, "CaptionHolder", holder, kCentre, {0, -420}, {1000, 120});
    engine::TextLabel* caption = Label(scene, captionHolder, "Caption", "", kCaptionFontSize);

    ui.tutorial = holder->AddComponent<TutorialManager>();
    TutorialManager* tutorial = ui.tutorial;
    tutorial->tutorialColor = kTutorialColor;
    tutorial->speedMultiplier = ui.tutorialSpeed;
    tutorial->isToShowTutorialText = ui.showTutorialText;
    tutorial->tutorialType = ui.aimTutorial;
    tutorial->tapType = ui.tapTutorial;
    tutorial->image = handImage;
    tutorial->tutorialTextUI = caption;
    // Called after the image and the text are set, so the hint starts hidden and waits for the
    // gameplay to start.
    tutorial->Hide();
    assets.OnGameplayStart->AddListener(tutorial, &TutorialManager::Show);
    ui.hideTutorial->AddListener(tutorial, &TutorialManager::Hide);
    ui.showTapTutorial->AddListener(tutorial, &TutorialManager::ShowTap);
    // On the first levels the hand comes back each time the racer can aim again.
    IntVariable* played = assets.levelsPlayed;
    // The count is read when the racer gets ready, not when this is wired, so the hint stops by
    // itself once levelsPlayed passes kHintLevels. At exactly kHintLevels it still shows.
    ui.aimReady->AddListener(tutorial, [tutorial, played] {
        if (played->Value() <= GameInterface::kHintLevels) tutorial->Show();
    });
}

// A press made while the racer was still moving and let go before it was ready is answered, not lost.
void BuildRefusal(engine::Scene& scene, GameInterface& ui) {
    GameObject* holder = Element(scene, "Refusal", ui.root, kCentre, {0, 300}, {1000, 120});
    ui.refusalText = Label(scene, holder, "Text", "Wait for the ring, then drag", kCaptionFontSize);
    ui.refusalText->color = kNoticeColor;
    holder->SetActive(false);
    // The timer sits on the root, because the holder it shows and hides is inactive between
    // notices. Its display time is left at the component's default, unlike the screenshot
    // notice's.
    ui.refusal = ui.root->AddComponent<TimedNotice>();
    ui.refusal->notice = holder;
    ui.pressRefused->AddListener(ui.refusal, &TimedNotice::Show);
}

// Near the bottom, above the panels: the game goes on drawing under it, and a paused game's clock does not hold it.
void BuildScreenshotNotice(engine::Scene& scene, GameInterface& ui) {
    GameObject* holder = Element(scene, "ScreenshotNotice", ui.root, kCentre, {0, -760}, {1000, 160});
    // Starts empty: this notice has no fixed wording, so the text has to be written before it is
    // shown.
    ui.screenshotText = Label(scene, holder, "Text", "", kNoticeFontSize);
    holder->SetActive(false);
    ui.screenshotNotice = ui.root->AddComponent<TimedNotice>();
    ui.screenshotNotice->notice = holder;
    ui.screenshotNotice->realTime = true;
    ui.screenshotNotice->showSeconds = kScreenshotNoticeSeconds;
}

// The level label follows the game's channels: shown when play starts, hidden on a win or a fail.
// The place label gets no listener here and stays empty until someone writes through
// ui.placeLabel.
void BuildLabels(engine::Scene& scene, GameInterface& ui, const GameInterfaceAssets& assets) {
    ui.levelText = Label(scene, Element(scene, "LevelLabel", ui.root, kTopCentre, {0, -kMargin}, {600, 110}), "Text",
                         "", kLevelFontSize);
    ui.levelLabel = ui.levelText->gameObject()->AddComponent<UpdateLabelBehaviour>();
    UpdateLabelBehaviour* level = ui.levelLabel;
    level->label = ui.levelText;
    level->isToHideAtLevelEnd = ui.hideAtLevelEnd;
    level->levelPlaying = assets.levelsPlayed;
    assets.OnGameplayStart->AddListener(level, &UpdateLabelBehaviour::ShowLabel);
    assets.OnLevelWin->AddListener(level, &UpdateLabelBehaviour::HideLabel);
    assets.OnLevelFail->AddListener(level, &UpdateLabelBehaviour::HideLabel);

    ui.placeLabel = Label(scene, Element(scene, "PlaceLabel", ui.root, kTopLeft, {kMargin, -kMargin}, {300, 140}),
                          "Text", "", kPlaceFontSize);
    ui.placeLabel->alignment = engine::TextAlignment::Left;
}

// The shader fade over level changes, when the renderer draws its shader or `choice` names it; null otherwise (the
// null back end of tests and headless runs, a renderer without it, or the tween fade named), and the tween fade
// covers instead.
FadeManagerBehaviour* BuildShaderFade(engine::Scene& scene, GameInterface& ui, GameObject* fadeRoot,
                                      LevelChangeFade choice) {
    const engine::RenderSystem* render = engine::RenderSystem::current();
    if (choice == LevelChangeFade::Tween) return nullptr;
    // Only ByRenderer asks the renderer. With no renderer, or one without the shader, the result
    // is null, and the warning is kept for GPU renderers, where the lack is a surprise. A choice
    // that names the shader fade skips this test and builds it regardless.
    if (choice == LevelChangeFade::ByRenderer && (!render || !render->HasShader(engine::Shaders::kInterfaceFade))) {
        if (render && render->isGpu())
            engine::Log::Warning("interface: the renderer has no '{}' shader; level changes fade by the tween fade",
                                 engine::Shaders::kInterfaceFade);
        return nullptr;
    }
    // Its fields are set while it is inactive, so that the fade's Awake finds them when it is switched on.
    GameObject* root = FullScreen(scene, "ShaderFade", fadeRoot);
    root->SetActive(false);
    Picture(FullScreen(scene, "Cover", root), nullptr)->raycastTarget = false;
    ui.fadeMaterial = std::make_shared<engine::Material>(engine::Shaders::kInterfaceFade, "levelFade");
    ui.fadeMaterial->SetColor(engine::ShaderProps::kColor, Color::Black());
    auto* fade = root->AddComponent<FadeManagerBehaviour>();
    fade->fadeMaterial = ui.fadeMaterial;
    // Cover grows evenly from 0 to 1 over the fade's length, so halfway through the time the
    // screen is half covered.
    fade->transition = AnimationCurve::Linear(0, 0, GameInterface::kFadeDuration, 1);
    fade->timeScale = ui.fadeTimeScale;
    fade->fadeCompleted = ui.fadeCovered;
    fade->startFaded = ui.fadeStartsCovered;
    fade->SetEnabled(false);  // idle until a level change asks for a fade
    root->SetActive(true);
    return fade;
}

// Sets up both ways to cover a level change and the component that runs them. The tween fade is
// always built; the shader fade may be null, and the code below has to allow for that.
void BuildFade(engine::Scene& scene, GameInterface& ui, const GameInterfaceAssets& assets) {
    // Its own root canvas, drawn above everything else: the cover hides the panels too.
    GameObject* fadeRoot = scene.CreateGameObject("FadeCanvas");
    ui.fadeCanvas = fadeRoot->AddComponent<engine::Canvas>();
    ui.fadeCanvas->sortingOrder = kFadeSortingOrder;
    GameObject* cover = FullScreen(scene, "Cover", fadeRoot);
    // Alpha 0 and no raycast target: while no fade runs, this full-screen picture is neither seen
    // nor in the way of presses on the panels beneath it.
    ui.fadeImage = Picture(cover, nullptr, Color::Black().WithAlpha(0));
    ui.fadeImage->raycastTarget = false;
    ui.fade = fadeRoot->AddComponent<FadeManager>();
    ui.fade->fadeImage = ui.fadeImage;
    ui.fade->fadeDuration = GameInterface::kFadeDuration;
    ui.shaderFade = BuildShaderFade(scene, ui, fadeRoot, assets.fade);
    ui.fade->startFaded = ui.shaderFade == nullptr;  // the first level appears from black, under the fade in use

    auto* levelCover = fadeRoot->AddComponent<LevelChangeCover>();
    levelCover->fade = ui.fade;
    levelCover->shaderFade = ui.shaderFade;
    levelCover->covered = ui.fadeCovered;
    assets.onLevelLoaded->AddListener(levelCover, &LevelChangeCover::OnLevelLoaded);
    // Reduced motion: both fades (whichever covers) take the short length; a fade under way ends sooner.
    auto fadeLength = [tween = ui.fade, shader = ui.shaderFade](bool reduced) {
        const float seconds = reduced ? GameInterface::kReducedFadeDuration : GameInterface::kFadeDuration;
        tween->fadeDuration = seconds;
        if (shader) shader->transition = AnimationCurve::Linear(0, 0, seconds, 1);
    };
    // Listeners answer changes only, so the current value is applied once by hand; otherwise a
    // switch already on would count only after it was flipped.
    fadeLength(ui.ReducedMotion->Value());
    ui.ReducedMotion->AddListener(levelCover, fadeLength);
    // Without a loader and its channel, the cover is still told of loaded levels, but no load
    // waits for the screen to be covered.
    if (!assets.loader || !assets.dataLoaded) return;
    levelCover->loader = assets.loader;
    // Tells the loader to hold the load until it is signalled. It is set only together with the
    // two listeners below: a request starts the cover, and the covered signal reaches OnCovered.
    // Without them a held load would have nothing to let it go on.
    assets.loader->waitSignalBeforeLoad = true;
    assets.dataLoaded->AddListener(levelCover, &LevelChangeCover::OnLevelRequested);
    ui.fadeCovered->AddListener(levelCover, &LevelChangeCover::OnCovered);
}

// Needs all nine buttons in the list, so it runs after BuildPause and BuildEndPanels. Its
// listeners come after the buttons' own, so if they are called in the order they were added, a
// press on the sound switch is answered under the new setting.
void WireFeedback(GameInterface& ui, const GameInterfaceAssets& assets) {
    VibrationBehaviour* vibration = ui.vibration;
    AudioBehaviour* audio = ui.audio;
    SoundSet* click = ui.Sound(engine::BuiltinSound::Click);
    for (engine::Button* button :
         {ui.pauseButtonClick, ui.soundSwitch, ui.vibrationSwitch, ui.colourBlindSwitch, ui.reducedMotionSwitch,
          ui.largeTextSwitch, ui.reloadButton, ui.nextButton, ui.retryButton})
        button->onClick.AddListener([vibration, audio, click] {
            vibration->Selection();
            audio->PlaySound(click);
        });
    SoundSet* win = ui.Sound(engine::BuiltinSound::Win);
    SoundSet* lose = ui.Sound(engine::BuiltinSound::Lose);
    // Vibration owns the listener though audio is used too; both are on the Feedback object, so
    // neither outlasts the other there.
    assets.OnLevelWin->AddListener(vibration, [vibration, audio, win] {
        vibration->Success();
        audio->PlaySound(win);
    });
    assets.OnLevelFail->AddListener(vibration, [vibration, audio, lose] {
        vibration->Failure();
        audio->PlaySound(lose);
    });
}

}  // namespace

// The returned struct holds the asset set and the clips that components and listeners point at, so
// the caller must keep it while the interface is in the scene. In `assets`, loader and dataLoaded
// are tested for null; the channels and levelsPlayed are used without a test and must be set.
std::unique_ptr<GameInterface> BuildGameInterface(engine::Scene& scene, const GameInterfaceAssets& assets) {
    auto ui = std::make_unique<GameInterface>();
    MakeAssets(*ui);
    ui->root = scene.CreateGameObject("Interface");
    ui->canvas = ui->root->AddComponent<engine::Canvas>();
    // Added only when there is none yet, so a scene that brings its own event system does not get
    // its input handled twice.
    if (!engine::EventSystem::current()) ui->root->AddComponent<engine::EventSystem>();
    BuildFeedback(scene, *ui);
    BuildLabels(scene, *ui, assets);
    BuildTutorial(scene, *ui, assets);
    BuildRefusal(scene, *ui);
    BuildPause(scene, *ui, assets);
    BuildEndPanels(scene, *ui, assets);
    BuildScreenshotNotice(scene, *ui);
    BuildFade(scene, *ui, assets);
    WireFeedback(*ui, assets);
    // Last, so that every label is there to be scaled.
    ui->textScale = ui->root->AddComponent<InterfaceTextScale>();
    ui->textScale->largeText = ui->LargeText;
    // Starts from the interface's root, so the fade canvas, a root of its own, is left out; it has
    // no text. A label made after this call is not among those collected.
    ui->textScale->Collect(*ui->root);
    // Applied once now, because the listener below runs only on later changes and large text may
    // already be switched on.
    ui->textScale->Apply();
    ui->LargeText->AddListener(ui->textScale, &InterfaceTextScale::Apply);
    return ui;
}
