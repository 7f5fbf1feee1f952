/*
 * Builds shared sprites and draws them. Which field is filled decides the kind: a valid texture is
 * drawn as an image, otherwise the shape function runs, and a sprite with neither draws nothing.
 * Panels are shape sprites whose function tints a look and draws it.
 */
#include "engine/ui/sprite.h"

#include "engine/render/image_store.h"

namespace engine {

namespace {

// Adding 127 rounds to the nearest value, so a tint of 255 leaves a channel as it was: (200 * 255
// + 127) / 255 = 200. The product is computed as int and cannot overflow.
std::uint8_t MulChannel(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

}  // namespace

Color Tinted(Color color, Color tint) {
    return {MulChannel(color.r, tint.r), MulChannel(color.g, tint.g), MulChannel(color.b, tint.b), MulChannel(color.a, tint.a)};
}

SpriteRef Sprite::FromTexture(std::string name, TextureId texture, std::optional<Rect> source) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->texture = texture;
    sprite->source = source;
    if (source) {
        sprite->nativeSize = {source->w, source->h};
    } else if (const std::optional<Vec2> size = Images().SizeOf(texture)) {
        sprite->nativeSize = *size;
    }
    return sprite;
}

SpriteRef Sprite::FromShape(std::string name, Vec2 nativeSize, ShapeDrawer shape) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->nativeSize = nativeSize;
    sprite->shape = std::move(shape);
    return sprite;
}

SpriteRef Sprite::FromPanel(std::string name, const PanelLook& look, Vec2 nativeSize) {
    // The look is captured by value, so the sprite keeps its colours whatever happens to the
    // caller's look.
    return FromShape(std::move(name), nativeSize, [look](DrawList& list, const Rect& dest, Color tint) {
        PanelLook tinted = look;
        tinted.top = Tinted(look.top, tint);
        tinted.bottom = Tinted(look.bottom, tint);
        tinted.border = Tinted(look.border, tint);
        tinted.shadow = Tinted(look.shadow, tint);
        DrawPanel(list, dest, tinted);
    });
}

void Sprite::Draw(DrawList& list, const Rect& dest, Color tint, float rotationDegrees) const {
    if (texture.IsValid()) {
        list.AddImage(texture, dest, tint, source, rotationDegrees);
    } else if (shape) {
        shape(list, dest, tint);
    }
}

}  // namespace engine
