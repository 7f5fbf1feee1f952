/*
 * Moves a scroll view while an arrow key is held, in steps scaled by the elapsed time.
 */
#include "ui/framework/arrow_scroll.h"

#include "engine/core/engine.h"

void ArrowScroll::OnUpdate(double deltaSeconds) {
    engine::ScrollView* view = scrollRect.Get();
    if (view == nullptr) return;
    // Written in each update, so the view's own speed stays off even if scrollRect is changed
    // later.
    view->arrowKeySpeed = 0;
    const engine::Input& input = GetEngine().GetInput();
    // With speed 0.5 and 0.02 seconds, the step is 0.01.
    const float step = speed * static_cast<float>(deltaSeconds);
    // The view keeps its position within 0..1 itself.
    if (input.IsKeyHeld(engine::Key::Down)) {
        view->SetVerticalNormalizedPosition(view->VerticalNormalizedPosition() + step);
    } else if (input.IsKeyHeld(engine::Key::Up)) {
        view->SetVerticalNormalizedPosition(view->VerticalNormalizedPosition() - step);
    }
}
