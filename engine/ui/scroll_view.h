#pragma once
// A vertical scroll view: a viewport rectangle (clipped, see rect_mask.h) showing part of a
// taller content rectangle, its child. Dragging moves the content with the pointer; the content
// never leaves the range where it covers the viewport (no overscroll, no inertia), and when it is
// no taller than the viewport its top stays at the viewport's top.
//
// The vertical normalized position says where the view stands: 1 shows the content's top, 0 its
// bottom. Setting it clamps it to 0..1; a content no taller than the viewport always reads 1.
// While `arrowKeySpeed` is above 0, the held down-arrow key moves the view towards the bottom and
// the up-arrow key towards the top, by that many normalized units per second.
//
// A disabled scroll view ignores drags and keys and leaves its content where it is.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollView : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    bool vertical = true;      // drags move the content vertically
    float arrowKeySpeed = 0;   // normalized units per second; 0: the keys do nothing

    // The content must be a child of the viewport; the viewport is the view's own rectangle
    // unless set.
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport);

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // How far the content can move: its height beyond the viewport's, 0 when it fits.
    float ScrollRange() const;
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDisable() override;

private:
    // How far the content's top stands above the viewport's top, in the viewport's units.
    float Offset() const;
    void MoveContentBy(float viewportUnits);
    void Clamp();

    ComponentHandle<RectTransform> content_;
    ComponentHandle<RectTransform> viewport_;
    bool dragging_ = false;
};

}  // namespace engine
