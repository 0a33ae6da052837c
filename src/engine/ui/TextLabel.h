#pragma once
// A text label drawn with signed-distance glyphs: colour, outline colour and width, size, alignment, rich text.
//
// Under a canvas the label fills its RectTransform and its size is in canvas units. Outside any canvas it is a
// label in the 3D scene: it lies in its object's local x-y plane (x to the right of the text, y up), readable from
// the object's -z side, with sizes in the object's local units; a RectTransform on it, if any, gives the
// rectangle (sizeDelta, pivot), otherwise the text is aligned around the object's origin. Turn the object to lay
// a label flat on a tile (facing up) or to face the camera.
//
// The fields are plain data: the label lays its text out again when one of them changes, and not otherwise.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSettings.h"

namespace engine {

class TextLabel final : public Graphic {
public:
    std::string text;
    float fontSize = ui_settings::kDefaultFontSize;
    bool bold = false;
    Color outlineColor = Color::Black();
    // 0 = no outline, 1 = the widest the glyph bake allows (its distance spread around each outline).
    float outlineWidth = 0;
    TextAlignment alignment = TextAlignment::Center;
    bool richText = true;
    bool wordWrap = true;  // only where the label has a width
    // In the 3D scene: turn to face the camera each frame (upright on the screen), keeping the object's position
    // and scale; the object's own rotation is then not used.
    bool faceCamera = false;

    TextLabel() { raycastTarget = false; }  // captions do not take presses from the buttons they sit on

    void SetText(std::string value) { text = std::move(value); }
    // True when the label sits under a canvas (screen space); false for a label in the 3D scene.
    bool onCanvas() const;
    // The rectangle the label lays its text in, in its own units, relative to its pivot.
    Rect layoutRect() const;
    // The layout for the current fields (rebuilt here when they changed).
    const TextLayout& layout();
    // The size the text needs: widest line by the height of all lines.
    Vector2 preferredSize() { return layout().size(); }

    void Populate(UiMesh& mesh, const Rect& localRect, const Matrix4& localToTarget) override;

    // Labels enabled on active objects, in the order they were enabled (the 3D pass draws those not on a canvas).
    static const std::vector<TextLabel*>& enabledLabels() { return enabledLabels_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Relayout(const Rect& rect);

    struct Key {
        std::string text;
        TextStyle style;
        TextAlignment alignment = TextAlignment::Center;
        bool richText = true;
        bool wordWrap = true;
        Rect rect;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    bool built_ = false;
    std::vector<TextRun> runs_;
    TextLayout layout_;
    static inline std::vector<TextLabel*> enabledLabels_;
};

}  // namespace engine
