#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

bool TextLabel::onCanvas() const { return GetComponentInParent<Canvas>() != nullptr; }

Rect TextLabel::layoutRect() const {
    if (const RectTransform* rt = rectTransform()) {
        if (onCanvas()) return rt->rect();
        // In the 3D scene only the element's own size and pivot count; there is no parent rectangle.
        return Rect{-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y};
    }
    return {};
}

void TextLabel::Relayout(const Rect& rect) {
    // A negative or non-finite size draws nothing rather than glyphs at absurd places.
    const float size = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 0;
    const TextStyle style{color, size, bold};
    // Comparing in place keeps an unchanged label free of copies and allocations.
    if (built_ && key_.text == text && key_.style == style && key_.alignment == alignment &&
        key_.richText == richText && key_.wordWrap == wordWrap && key_.rect == rect)
        return;
    key_.text = text;
    key_.style = style;
    key_.alignment = alignment;
    key_.richText = richText;
    key_.wordWrap = wordWrap;
    key_.rect = rect;
    built_ = true;
    if (richText)
        ParseRichText(text, style, runs_);
    else
        PlainText(text, style, runs_);
    layout_.Build(runs_, FontAtlas::Default(), {rect, alignment, wordWrap});
}

const TextLayout& TextLabel::layout() {
    Relayout(layoutRect());
    return layout_;
}

void TextLabel::Populate(UiMesh& mesh, const Rect& localRect, const Matrix4& localToTarget) {
    Relayout(localRect);
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    for (const PlacedGlyph& g : layout_.glyphs()) {
        UiQuad q = UiMesh::QuadOf(g.quad, localToTarget);
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        // A run's own colour keeps its hue; the label's alpha fades every run together.
        q.color = g.color;
        if (!(g.color == color)) q.color.a *= alpha;
        q.outlineColor = outlineColor;
        q.outlineColor.a *= alpha;
        q.kind = UiVertexKind::Text;
        q.outlineWidth = std::clamp(outlineWidth, 0.0f, 1.0f);
        mesh.AddQuad(q, nullptr);
    }
}

void TextLabel::OnEnable() { enabledLabels_.push_back(this); }

void TextLabel::OnDisable() { std::erase(enabledLabels_, this); }

}  // namespace engine
