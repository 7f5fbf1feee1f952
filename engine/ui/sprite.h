#pragma once
// What an image shows: a picture from the image store (or a part of one), or shapes drawn with
// the render layer's commands (the game has no artwork of its own, so most of its sprites are
// panels in the theme's looks). Sprites are shared and never change once made; two images show
// the same sprite when they hold the same pointer.
//
//   SpriteRef ship = Sprite::FromTexture("ship", *Images().Find("ship"));
//   SpriteRef card = Sprite::FromPanel("card", CurrentTheme().panel, {200, 80});

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/system/geometry.h"
#include "engine/render/texture_id.h"
#include "engine/render/theme.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

struct Sprite {
    // Draws the shapes of a shape sprite into `dest`, tinted by `tint`.
    using ShapeDrawer = std::function<void(DrawList& list, const Rect& dest, Color tint)>;

    std::string name;
    Vec2 nativeSize;                // the size the sprite was made for
    TextureId texture;              // a picture sprite: drawn stretched into the image's rectangle
    std::optional<Rect> source;     // the part of the picture, in its pixels; none: all of it
    ShapeDrawer shape;              // a shape sprite, when no texture is set

    // A picture sprite; its native size is the size of `source`, else the picture's size in the
    // image store (0 x 0 for an unknown picture).
    static SpriteRef FromTexture(std::string name, TextureId texture, std::optional<Rect> source = std::nullopt);
    static SpriteRef FromShape(std::string name, Vec2 nativeSize, ShapeDrawer shape);
    // A panel of the theme; the tint multiplies the look's colours.
    static SpriteRef FromPanel(std::string name, const PanelLook& look, Vec2 nativeSize);

    // Draws the sprite into `dest` (the unrotated rectangle), turned by `rotationDegrees` about
    // its centre. Shapes are drawn unrotated.
    void Draw(DrawList& list, const Rect& dest, Color tint, float rotationDegrees = 0) const;
};

// Channel-wise product of two colours: how a tint acts on a colour.
Color Tinted(Color color, Color tint);

}  // namespace engine
