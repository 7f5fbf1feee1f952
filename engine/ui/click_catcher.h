#pragma once
// An invisible control that takes every tap that reaches it anywhere on its canvas: behind a
// modal screen's panels it catches taps on the dimmed background, above everything it stops
// taps from reaching what lies below. It raises `Clicked` for each tap on it while the canvas groups above let controls respond. Its colour (clear
// unless set) is drawn over the whole canvas, so it can also be the dimming layer.

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class ClickCatcher : public Graphic, public PointerClickHandler {
public:
    ClickCatcher() { color = colors::Transparent; }

    Event<> Clicked;

    bool HitTest(Vec2 screenPoint) const override;
    void Draw(DrawList& list) const override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    // The screen rectangle of the root canvas above, or null when there is none.
    const RectTransform* CanvasRect() const;
};

}  // namespace engine
