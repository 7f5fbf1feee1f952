#pragma once
// The input of one frame. Whatever drives the frames (the window, a test) feeds raw pointer and
// key changes between frames; the engine takes them in at the start of the next frame, in the
// order fed, raising the pointer events and updating the key state the frame can read.
//
// One pointer (a touch or the mouse). A press that moves at least the drag threshold from where
// it went down becomes a drag and gives no click:
//   press, release on the spot:   PointerDown, PointerUp, Click
//   press, move far, release:     PointerDown, DragBegin, Drag..., PointerUp, DragEnd
// The escape key stands for the device's back key.
//
// Beside the pointer, the input counts the fingers on the screen (moving or stationary), for
// gestures of several fingers; a device that reports no touches leaves the count at 0.

#include "engine/core/event.h"
#include "engine/system/geometry.h"

#include <array>
#include <vector>

namespace engine {

enum class Key { Escape, Up, Down, C };

struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // movement since the previous event of this press
};

class Input {
public:
    // Fed between frames.
    void FeedPointerDown(Vec2 position);
    void FeedPointerMove(Vec2 position);
    void FeedPointerUp(Vec2 position);
    void FeedKeyDown(Key key);
    void FeedKeyUp(Key key);
    // The number of fingers on the screen from now on.
    void FeedTouchCount(int touches);

    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // State during the current frame.
    bool IsKeyHeld(Key key) const { return held_[Index(key)]; }
    bool WasKeyReleased(Key key) const { return released_[Index(key)]; }
    // The key went down this frame.
    bool WasKeyPressed(Key key) const { return pressed_[Index(key)]; }
    bool BackKeyReleased() const { return WasKeyReleased(Key::Escape); }
    bool IsPointerDown() const { return pointerDown_; }
    bool IsDragging() const { return dragging_; }
    Vec2 PointerPosition() const { return position_; }
    // Fingers on the screen, moving or stationary.
    int TouchCount() const { return touchCount_; }

    Event<const PointerEvent&> PointerDown;
    Event<const PointerEvent&> PointerUp;
    Event<const PointerEvent&> Click;
    Event<const PointerEvent&> DragBegin;
    Event<const PointerEvent&> Drag;
    Event<const PointerEvent&> DragEnd;

    // Called by the engine at the start of each frame.
    void BeginFrame();

private:
    enum class ChangeKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, TouchCount };
    struct Change {
        ChangeKind kind;
        Vec2 position;
        Key key;
        int touches = 0;
    };
    static constexpr std::size_t KeyCount = 4;
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    void Apply(const Change& change);
    void Raise(Event<const PointerEvent&>& event, const PointerEvent& pointer);
    PointerEvent MakeEvent(Vec2 position);

    std::vector<Change> fed_;
    std::array<bool, KeyCount> held_{};
    std::array<bool, KeyCount> released_{};
    std::array<bool, KeyCount> pressed_{};
    int touchCount_ = 0;
    float dragThreshold_ = 10;
    bool pointerDown_ = false;
    bool dragging_ = false;
    Vec2 position_;
    Vec2 pressPosition_;
    Vec2 lastEventPosition_;
};

}  // namespace engine
