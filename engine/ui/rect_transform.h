#pragma once
// The layout of one UI element: a rectangle placed inside its parent's rectangle.
//
// Coordinates follow the screen: x grows to the right, y grows downwards, and (0, 0) of the
// normalized anchor and pivot values is the top-left corner, (1, 1) the bottom-right one.
//
//   anchorMin, anchorMax  where the element's corners hang in the parent's rectangle, as
//                         fractions of it; equal values pin a point, different ones stretch;
//   pivot                 the point of the element's own rectangle that `anchoredPosition`
//                         places and that rotation and scale turn about;
//   anchoredPosition      the pivot's offset from the anchor reference point (the point between
//                         the anchors chosen by the pivot);
//   sizeDelta             the size beyond what the anchors span: size = (anchorMax - anchorMin) x
//                         parent size + sizeDelta.
//
// A root canvas's rectangle is the screen. An element whose parent has no rectangle hangs from
// a zero-size rectangle at the parent's origin.
//
// The object's own local position is kept equal to the pivot's place in the parent, measured
// from the parent's pivot, so the engine's world placement (position, rotation, scale) and the
// layout agree. Moving the object directly (Object::SetPosition, re-parenting with the world
// placement kept) is taken over by the layout at the next query: the anchored position follows.
// Queries of this class are always current; the object's position read straight from the object
// is current after the UI's layout pass or any query here.

#include "engine/core/component.h"
#include "engine/system/geometry.h"

#include <optional>

namespace engine {

// The four corners of a rectangle in world (screen) units.
struct WorldCorners {
    Vec2 topLeft;
    Vec2 topRight;
    Vec2 bottomRight;
    Vec2 bottomLeft;

    // The smallest axis-aligned rectangle holding all four.
    Rect Bounds() const;
};

class RectTransform final : public Component {
public:
    // The object's rectangle, made when it has none.
    static RectTransform& Ensure(Object& object);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 sizeDelta);

    // Stretches the element over its whole parent: anchors (0, 0) to (1, 1), no offsets.
    void FillParent();

    // The element's size in its own units.
    Vec2 Size() const;
    // Sets sizeDelta so that the size becomes `size` with the current anchors.
    void SetSize(Vec2 size);
    // The edges' distances from the anchor corners: `OffsetMin` from anchorMin to the top-left
    // corner, `OffsetMax` from anchorMax to the bottom-right corner. Setting one keeps the other.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    // The rectangle in its own units, relative to the pivot (the pivot is (0, 0)).
    Rect LocalRect() const;
    // The pivot's place in the parent, measured from the parent's pivot.
    Vec2 LocalPosition() const;
    // The pivot in world units.
    Vec2 WorldPosition() const;
    WorldCorners GetWorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;

    // A screen point in the element's own units, relative to its pivot; nullopt when a scale of 0
    // flattens the element, so no point maps back.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    // A point in the element's own units (relative to its pivot) on the screen.
    Vec2 LocalToScreen(Vec2 localPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // Brings the object's local position in line with the layout, first for every rectangle
    // above it. The UI's layout pass calls it once per element each frame.
    void Sync() const;

private:
    // The parent's rectangle in the parent's own units (relative to its pivot).
    Rect ParentRect() const;
    Vec2 AnchorReference() const;
    // Takes over a direct move of the object, then writes the layout's position.
    void SyncSelf() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // Mutable: a query may take over a direct move of the object (see the header comment).
    mutable Vec2 anchoredPosition_;
    mutable Vec2 lastWritten_;
    mutable bool written_ = false;
};

}  // namespace engine
