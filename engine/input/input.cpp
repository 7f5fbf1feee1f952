/*
 * Turns the raw changes queued between frames into pointer events and key state. The Feed methods
 * only append to the queue; BeginFrame resets the one-frame key flags, takes the queue and runs
 * Apply on each change in order. Listeners are called from within Apply, so they see the state as
 * of that change, not of the finished frame.
 */
#include "engine/input/input.h"

#include "engine/system/engine_log.h"

#include <cmath>
#include <exception>
#include <string>

namespace engine {

// Escape merely fills the key field, which Apply reads for key changes alone.
void Input::FeedPointerDown(Vec2 position) { fed_.push_back({ChangeKind::PointerDown, position, Key::Escape}); }
void Input::FeedPointerMove(Vec2 position) { fed_.push_back({ChangeKind::PointerMove, position, Key::Escape}); }
void Input::FeedPointerUp(Vec2 position) { fed_.push_back({ChangeKind::PointerUp, position, Key::Escape}); }
void Input::FeedKeyDown(Key key) { fed_.push_back({ChangeKind::KeyDown, {}, key}); }
void Input::FeedKeyUp(Key key) { fed_.push_back({ChangeKind::KeyUp, {}, key}); }
void Input::FeedTouchCount(int touches) { fed_.push_back({ChangeKind::TouchCount, {}, Key::Escape, touches < 0 ? 0 : touches}); }

void Input::BeginFrame() {
    // held_ is not reset here: it lasts until the key's up change arrives.
    released_.fill(false);
    pressed_.fill(false);
    // Listeners may feed more input; that belongs to the next frame.
    const std::vector<Change> changes = std::move(fed_);
    fed_.clear();
    for (const Change& change : changes) Apply(change);
}

PointerEvent Input::MakeEvent(Vec2 position) {
    // The delta runs from the last event made, so call this once per change; a second call for the
    // same position would report no movement.
    PointerEvent event{position, pressPosition_, position - lastEventPosition_};
    lastEventPosition_ = position;
    return event;
}

void Input::Raise(Event<const PointerEvent&>& event, const PointerEvent& pointer) {
    // A failing listener must not cost the frame the rest of its input.
    try {
        event.Invoke(pointer);
    } catch (const std::exception& e) {
        WriteLog(LogChannel::Error, std::string("Exception in an input listener: ") + e.what());
    } catch (...) {
        WriteLog(LogChannel::Error, "Exception in an input listener");
    }
}

void Input::Apply(const Change& change) {
    switch (change.kind) {
        case ChangeKind::PointerDown: {
            if (pointerDown_) return;  // a second down without an up is the same press
            pointerDown_ = true;
            dragging_ = false;
            position_ = change.position;
            pressPosition_ = change.position;
            // Set before MakeEvent so that the down event has a zero delta, not the jump from the
            // previous press.
            lastEventPosition_ = change.position;
            Raise(PointerDown, MakeEvent(change.position));
            return;
        }
        case ChangeKind::PointerMove: {
            position_ = change.position;
            if (!pointerDown_) return;
            if (!dragging_) {
                const Vec2 moved = change.position - pressPosition_;
                // At the default threshold of 10, a move by (6, 8) has length 10 and starts a
                // drag. A move by (6, 7), about 9.2, raises nothing, and its distance is included
                // in the delta of the next event.
                if (std::hypot(moved.x, moved.y) < dragThreshold_) return;
                dragging_ = true;
                const PointerEvent begin = MakeEvent(change.position);
                Raise(DragBegin, begin);
                Raise(Drag, begin);
                return;
            }
            Raise(Drag, MakeEvent(change.position));
            return;
        }
        case ChangeKind::PointerUp: {
            if (!pointerDown_) return;
            position_ = change.position;
            const bool wasDragging = dragging_;
            // Cleared before any listener runs, so a PointerUp listener already finds no press and
            // no drag; wasDragging remembers which event must follow.
            pointerDown_ = false;
            dragging_ = false;
            const Vec2 moved = change.position - pressPosition_;
            const bool onTheSpot = std::hypot(moved.x, moved.y) < dragThreshold_;
            const PointerEvent up = MakeEvent(change.position);
            Raise(PointerUp, up);
            if (wasDragging) {
                Raise(DragEnd, up);
            } else if (onTheSpot) {
                // A drag that returns to its start still ends as a drag. A release far away with
                // no move fed before it gives neither Click nor DragEnd.
                Raise(Click, up);
            }
            return;
        }
        case ChangeKind::KeyDown:
            // A repeated down for a held key is not a new press. Down and up within one frame set
            // both flags and leave held_ false, so a quick tap still shows.
            if (!held_[Index(change.key)]) pressed_[Index(change.key)] = true;
            held_[Index(change.key)] = true;
            return;
        case ChangeKind::KeyUp:
            if (held_[Index(change.key)]) released_[Index(change.key)] = true;
            held_[Index(change.key)] = false;
            return;
        case ChangeKind::TouchCount:
            touchCount_ = change.touches;
            return;
    }
}

}  // namespace engine
