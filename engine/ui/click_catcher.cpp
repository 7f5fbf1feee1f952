/*
 * Hit-tests and paints the rectangle of the outermost active canvas above the object, not the
 * object's own. Without such a canvas it catches and draws nothing.
 */
#include "engine/ui/click_catcher.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const RectTransform* ClickCatcher::CanvasRect() const {
    const RectTransform* found = nullptr;
    for (const Object* at = &GetObject(); at != nullptr; at = at->Parent()) {
        if (const Canvas* canvas = at->GetComponent<Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
            // The climb goes on after a match, so each canvas higher up replaces the one before
            // and the outermost wins.
            found = at->GetComponent<RectTransform>();
        }
    }
    return found;
}

bool ClickCatcher::HitTest(Vec2 screenPoint) const {
    const RectTransform* canvas = CanvasRect();
    return canvas != nullptr && canvas->WorldRect().Contains(screenPoint);
}

void ClickCatcher::Draw(DrawList& list) const {
    const RectTransform* canvas = CanvasRect();
    // A fully transparent colour adds nothing to the list, while HitTest still catches taps.
    if (canvas == nullptr || color.a == 0) return;
    list.AddRect(canvas->WorldRect(), color);
}

void ClickCatcher::OnPointerClick(const PointerEvent&) {
    if (GroupsAllowInteraction(GetObject())) Clicked.Invoke();
}

}  // namespace engine
