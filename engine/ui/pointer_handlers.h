#pragma once
// What a UI component implements to receive the pointer. The event system (ui_event_system.h)
// hit-tests the pointer against the graphics and hands each event to the first active, enabled
// component implementing the matching interface on the hit object or above it:
//
//   OnPointerDown     when the pointer goes down;
//   OnPointerUp       when it goes up again, to the receiver of the down, wherever the pointer is;
//   OnPointerClick    when it goes up on the spot (closer than the drag threshold, never having
//                     dragged) over the same click receiver it went down on;
//   OnBeginDrag, OnDrag, OnEndDrag
//                     to the drag receiver (the first DragHandler found where the pointer went
//                     down; it may also implement the begin and end interfaces), once the press
//                     has moved at least the drag threshold; the drag's first OnDrag comes with
//                     the begin. A press that became a drag gives no click.
// Positions are screen units.

#include "engine/input/input.h"

namespace engine {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
