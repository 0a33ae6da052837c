#pragma once
// An interface picture: a sprite tinted by a colour, or a flat colour without a sprite.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced };

class Image final : public Graphic {
public:
    SpriteRef sprite;
    // Shown instead of `sprite` while set (a button's pressed picture); leaves `sprite` itself alone.
    SpriteRef overrideSprite;
    // Sliced: the sprite's border keeps its size and the middle stretches (rounded panels of any size).
    ImageType type = ImageType::Simple;
    // Border pixels per interface unit for sliced images (2 draws the border at half size).
    float pixelsPerUnitMultiplier = 1;

    const Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }
    // Sizes the element to the sprite's own pixel size (one pixel per interface unit); no sprite, no change.
    void SetNativeSize();

    void Populate(UiMesh& mesh, const Rect& localRect, const Matrix4& localToTarget) override;
};

}  // namespace engine
