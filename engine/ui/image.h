#pragma once
// A sprite, or a plain rectangle of its colour when it has none, stretched over the object's
// rectangle and tinted by the colour. A control may show another sprite for a while (a pressed
// button) through `overrideSprite`, which leaves `sprite` as it was.

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Graphic {
public:
    SpriteRef sprite;
    SpriteRef overrideSprite;

    // The override sprite when set, else the sprite.
    const SpriteRef& ShownSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Resizes the rectangle to the shown sprite's native size; nothing without a sprite.
    void SetNativeSize();

    void Draw(DrawList& list) const override;
};

}  // namespace engine
