/*
 * Builds the panel as a tree of interface objects under the canvas and connects them to one
 * handler. BuildDrawingsPanel lays the background, has AddRow make each row from the helpers Rect,
 * Fill and Label, and keeps the slider and value label that AddRow returns. Only when both rows
 * exist does it give the handler these parts together with the rows' variables. The value labels
 * are left without text here.
 */
#include "game/drawings/DrawingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "subsystems/aiming/SliderHandler.h"

namespace {
using engine::GameObject;
using engine::Vector2;

// Canvas units (1080 x 1920 reference).
constexpr Vector2 kPanelSize{440, 190};
constexpr Vector2 kPanelCorner{20, -180};  // from the top-left, under the place label, over the sky
constexpr float kRowHeight = 75;
constexpr float kFontSize = 30;
constexpr engine::Color kPanelColour{0.05f, 0.05f, 0.1f, 0.7f};
constexpr engine::Color kTrackColour{1, 1, 1, 0.3f};
constexpr engine::Color kFillColour{0.3f, 1.0f, 0.35f, 1};

// Anchors and pivot share one point, so `position` is the offset from that point of the parent to
// the same point of this rectangle, and `size` is its real size. Up is positive: with the anchor
// {0, 1}, the top-left, a negative y moves down.
engine::RectTransform* Rect(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = go.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Image* Fill(GameObject& go, engine::Color colour) {
    auto* image = go.AddComponent<engine::Image>();
    image->sprite = engine::ProceduralSprites::Get().roundedRect;
    image->type = engine::ImageType::Sliced;
    image->pixelsPerUnitMultiplier = 4;
    image->color = colour;
    return image;
}

engine::TextLabel* Label(GameObject& row, const char* name, Vector2 anchor, float x, float width,
                         engine::TextAlignment alignment) {
    GameObject* go = row.scene().CreateGameObject(name, row.transform());
    Rect(*go, anchor, {x, 0}, {width, kRowHeight});
    auto* label = go->AddComponent<engine::TextLabel>();
    label->fontSize = kFontSize;
    label->alignment = alignment;
    label->outlineWidth = 0.3f;
    return label;
}

struct Row {
    engine::Slider* slider;
    engine::TextLabel* value;
};

// `y` is the row's top, measured from the panel's top. The row is 440 - 40 = 400 wide: the caption
// takes 0 to 130, the track 135 to 305 and the right-aligned value the last 85, from 315. Widening
// one part means moving the others.
Row AddRow(GameObject& panel, const DrawingsPanelRow& wanted, float y) {
    engine::Scene& scene = panel.scene();
    GameObject* row = scene.CreateGameObject(wanted.caption, panel.transform());
    Rect(*row, {0, 1}, {20, y}, {kPanelSize.x - 40, kRowHeight});
    Label(*row, "Caption", {0, 0.5f}, 0, 130, engine::TextAlignment::Left)->text = wanted.caption;

    GameObject* track = scene.CreateGameObject("Slider", row->transform());
    Rect(*track, {0, 0.5f}, {135, 0}, {170, 26});
    Fill(*track, kTrackColour);
    GameObject* fill = scene.CreateGameObject("Fill", track->transform());
    Rect(*fill, {0, 0.5f}, {0, 0}, {0, 0})->Stretch();
    // The fill takes no pointer hits, so they are left to the track below it, the object that
    // holds the Slider.
    Fill(*fill, kFillColour)->raycastTarget = false;
    auto* slider = track->AddComponent<engine::Slider>();
    slider->minValue = wanted.min;
    slider->maxValue = wanted.max;
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    // Shows the variable's present value without announcing a change, so building the panel does
    // not count as a move of the slider. A row without a variable keeps the slider's own start.
    if (wanted.value) slider->SetValueWithoutNotify(wanted.value->Value());
    return {slider, Label(*row, "Value", {1, 0.5f}, 0, 85, engine::TextAlignment::Right)};
}
}  // namespace

GameObject* BuildDrawingsPanel(engine::Transform& canvas, const DrawingsPanelRow& material,
                               const DrawingsPanelRow& zDelta) {
    GameObject* panel = canvas.gameObject()->scene().CreateGameObject("DrawingsPanel", &canvas);
    Rect(*panel, {0, 1}, kPanelCorner, kPanelSize);
    Fill(*panel, kPanelColour);
    const Row first = AddRow(*panel, material, -20);
    // The second row starts at -20 - 75 - 10 = -105 and ends at -180, which leaves 10 units above
    // the panel's lower edge at -190.
    const Row second = AddRow(*panel, zDelta, -20 - kRowHeight - 10);
    auto* handler = panel->AddComponent<SliderHandler>();
    handler->material = material.value;
    handler->zDelta = zDelta.value;
    handler->materialSlider = first.slider;
    handler->zDeltaSlider = second.slider;
    handler->materialText = first.value;
    handler->zDeltaText = second.value;
    return panel;
}
