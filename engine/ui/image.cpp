/*
 * Turns an image's state into draw commands: a flat fill in its colour when there is no sprite,
 * the sprite's own drawing otherwise.
 */
#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"

#include <cmath>

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !ShownSprite()) return;
    rect->SetSize(ShownSprite()->nativeSize);
}

void Image::Draw(DrawList& list) const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || color.a == 0) return;
    const WorldCorners corners = rect->GetWorldCorners();
    const float rotation = GetObject().Rotation();
    // Whole turns count as unrotated, so 360 degrees still takes the plain rectangle path; the
    // sign is dropped because only the distance from a full turn matters.
    const bool turned = std::fmod(std::fabs(rotation), 360.0f) > 0.001f;
    const SpriteRef& shown = ShownSprite();
    if (!shown) {
        if (turned) {
            list.AddPolygon({corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft}, color);
        } else {
            list.AddRect(corners.Bounds(), color);
        }
        return;
    }
    // The sprite's own rectangle before the turn: centred where the turned one is, at the scaled size.
    const Vec2 scale = GetObject().Scale();
    const Vec2 size = rect->Size();
    const Vec2 drawn{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
    // The midpoint of a diagonal is the rectangle's centre at any rotation and for any pivot.
    const Vec2 centre = (corners.topLeft + corners.bottomRight) * 0.5f;
    shown->Draw(list, {centre.x - drawn.x / 2, centre.y - drawn.y / 2, drawn.x, drawn.y}, color, turned ? rotation : 0);
}

}  // namespace engine
