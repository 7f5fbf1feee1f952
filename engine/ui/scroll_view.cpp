/*
 * Scrolls by changing only the content's anchored y; no scroll offset is stored. Offset reads from
 * the layout where the content stands and ScrollRange how far it may go, and the normalized
 * position is derived from the two. Drags, keys and the position setter all move the content
 * through MoveContentBy, and the clamp in each update corrects the place after sizes change.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_mask.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float ContentHeight(const RectTransform& content) {
    // Scaled into the viewport's units, so it can be compared with the viewport's height.
    return content.Size().y * std::fabs(content.GetObject().LocalScale().y);
}

}  // namespace

void ScrollView::OnCreate() {
    RectTransform& own = RectTransform::Ensure(GetObject());
    // A viewport chosen before creation is kept.
    if (!viewport_.Exists()) viewport_ = ComponentHandle<RectTransform>(&own);
    if (viewport_->GetObject().GetComponent<RectMask>() == nullptr) viewport_->GetObject().AddComponent<RectMask>();
}

void ScrollView::SetContent(RectTransform* content) { content_ = ComponentHandle<RectTransform>(content); }

RectTransform& ScrollView::Viewport() const {
    if (RectTransform* viewport = viewport_.Get()) return *viewport;
    return RectTransform::Ensure(GetObject());
}

void ScrollView::SetViewport(RectTransform* viewport) {
    viewport_ = ComponentHandle<RectTransform>(viewport);
    if (viewport != nullptr && viewport->GetObject().GetComponent<RectMask>() == nullptr) viewport->GetObject().AddComponent<RectMask>();
}

float ScrollView::ScrollRange() const {
    const RectTransform* content = content_.Get();
    if (content == nullptr) return 0;
    return std::max(0.0f, ContentHeight(*content) - Viewport().Size().y);
}

float ScrollView::Offset() const {
    const RectTransform* content = content_.Get();
    if (content == nullptr) return 0;
    // The content is a child of the viewport: its rectangle in the viewport's units is its
    // local rectangle, scaled, moved to its local position.
    const float scale = content->GetObject().LocalScale().y;
    const Rect local = content->LocalRect();
    // A negative scale swaps the top and bottom edges, hence the smaller of the two. With the
    // viewport's top at -100 and the content's top at -150, the offset is 50.
    const float contentTop = content->LocalPosition().y + std::min(local.y * scale, local.Bottom() * scale);
    return Viewport().LocalRect().y - contentTop;
}

void ScrollView::MoveContentBy(float viewportUnits) {
    RectTransform* content = content_.Get();
    if (content == nullptr || viewportUnits == 0) return;
    const Vec2 position = content->AnchoredPosition();
    content->SetAnchoredPosition({position.x, position.y + viewportUnits});
}

// With a range of 300, an offset of 350 moves the content down by 50, and an offset of -20 moves
// it up by 20.
void ScrollView::Clamp() {
    const float offset = Offset();
    const float clamped = std::clamp(offset, 0.0f, ScrollRange());
    // A larger offset means the content stands higher, so it moves up (towards smaller y).
    MoveContentBy(offset - clamped);
}

float ScrollView::VerticalNormalizedPosition() const {
    const float range = ScrollRange();
    // Also keeps the division below away from a range of 0.
    if (range <= 0) return 1;
    return std::clamp(1 - Offset() / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    // For a range of 300, position 0.25 asks for an offset of 225; from an offset of 100 the
    // content moves by -125, which is up.
    const float target = (1 - std::clamp(position, 0.0f, 1.0f)) * ScrollRange();
    MoveContentBy(Offset() - target);
}

void ScrollView::OnBeginDrag(const PointerEvent&) { dragging_ = vertical; }

void ScrollView::OnDrag(const PointerEvent& event) {
    // Both flags are needed: `vertical` may be switched off in the middle of a drag.
    if (!dragging_ || !vertical) return;
    // The pointer's movement in the viewport's own units, so scaled or turned views follow the
    // finger exactly.
    const RectTransform& viewport = Viewport();
    const std::optional<Vec2> from = viewport.ScreenToLocal(event.position - event.delta);
    const std::optional<Vec2> to = viewport.ScreenToLocal(event.position);
    // A viewport flattened by a scale of 0 has no local point to follow.
    if (!from || !to) return;
    MoveContentBy(to->y - from->y);
    Clamp();
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnUpdate(double deltaSeconds) {
    if (arrowKeySpeed > 0) {
        const Input& input = GetEngine().GetInput();
        // At speed 0.5 a frame of 0.1 seconds moves the position by 0.05. The down key wins when
        // both are held.
        const float step = arrowKeySpeed * static_cast<float>(deltaSeconds);
        if (input.IsKeyHeld(Key::Down)) {
            SetVerticalNormalizedPosition(VerticalNormalizedPosition() - step);
        } else if (input.IsKeyHeld(Key::Up)) {
            SetVerticalNormalizedPosition(VerticalNormalizedPosition() + step);
        }
    }
    // The content may have grown or shrunk since the last frame.
    Clamp();
}

// A drag cut off here does not resume when the view is enabled again; it takes a new OnBeginDrag.
void ScrollView::OnDisable() { dragging_ = false; }

}  // namespace engine
