#pragma once
// The base of everything the UI draws: an image or a text on an object with a rectangle
// (made when the graphic is created, if the object has none). Each frame the UI's draw pass
// asks every active graphic to add its commands, and the pointer is hit-tested against the
// graphics that are raycast targets.

#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/system/geometry.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = colors::White;
    // The pointer can hit it. A hit graphic stops the pointer for everything drawn below it.
    bool raycastTarget = true;
    // Left out of drawing; hit-testing is not affected.
    bool culled = false;

    // The object's rectangle; null before the graphic was created on an object without one.
    RectTransform* GetRectTransform() const;

    // Adds the graphic's commands (the canvas groups' alpha and the masks' clip are already in
    // force on the list).
    virtual void Draw(DrawList& list) const = 0;
    // Whether a screen point falls on the graphic: inside its rectangle unless a subclass says
    // otherwise.
    virtual bool HitTest(Vec2 screenPoint) const;

protected:
    void OnCreate() override;
};

}  // namespace engine
