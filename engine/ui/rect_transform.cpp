/*
 * Resolves anchors, pivot and size against the parent's rectangle and keeps the object's local
 * position equal to the result. Sync climbs to the topmost rectangle and writes positions on the
 * way back down, so an element is placed only after the rectangles above it. Position queries go
 * through Sync first, while sizes are worked out afresh from the parents and need no sync. The
 * world conversions then combine the local rectangle with the object's position, scale and
 * rotation.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// With y growing downwards a positive angle turns clockwise on the screen: (1, 0) turned by 90
// degrees becomes (0, 1), which points down.
Vec2 Rotate(Vec2 v, float degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

}  // namespace

Rect WorldCorners::Bounds() const {
    const float left = std::min({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x});
    const float right = std::max({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x});
    const float top = std::min({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y});
    const float bottom = std::max({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y});
    return {left, top, right - left, bottom - top};
}

RectTransform& RectTransform::Ensure(Object& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
    return *object.AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
    const Object& self = GetObject();
    const Object* parent = self.Parent();
    const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    // The parent's rectangle wins over a canvas on the object itself, so only a canvas without a
    // rectangle directly above it takes the screen's size.
    if (parentRect != nullptr) return parentRect->LocalRect();
    if (self.GetComponent<Canvas>() != nullptr) {
        const Vec2 screen = Canvas::ScreenSize();
        return {0, 0, screen.x, screen.y};
    }
    return {};
}

// In the parent's units, from the parent's pivot. For a 200 x 100 parent with a centred pivot,
// whose rectangle starts at (-100, -50), both anchors at (1, 0) give (100, -50), its top-right
// corner.
Vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vec2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
    return Vec2{parent.x, parent.y} + Mul(anchor, {parent.w, parent.h});
}

// Recurses through the parents' sizes. With a parent 400 wide, anchors from 0.25 to 0.75 and a
// sizeDelta of 20, the width is 0.5 x 400 + 20 = 220.
Vec2 RectTransform::Size() const {
    const Rect parent = ParentRect();
    return Mul(anchorMax_ - anchorMin_, {parent.w, parent.h}) + sizeDelta_;
}

void RectTransform::SyncSelf() const {
    Object& object = GetObject();
    const Vec2 reference = AnchorReference();
    // A position other than the last written one means the object was moved directly. With the
    // reference at x = 100 and 110 written last, finding the object at 130 makes the anchored x
    // 30. Before the first write there is nothing to compare with, so the layout overrides
    // whatever position the object had.
    if (written_ && object.LocalPosition() != lastWritten_) anchoredPosition_ = object.LocalPosition() - reference;
    lastWritten_ = reference + anchoredPosition_;
    written_ = true;
    object.SetLocalPosition(lastWritten_);
}

void RectTransform::Sync() const {
    // The nearest rectangle above, even across plain objects, since every one of them moves the
    // world placement of this one.
    for (const Object* up = GetObject().Parent(); up != nullptr; up = up->Parent()) {
        if (const RectTransform* above = up->GetComponent<RectTransform>()) {
            // This call climbs further by itself, so the loop stops at the first rectangle found.
            above->Sync();
            break;
        }
    }
    SyncSelf();
}

Vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    Sync();  // a direct move made before this change is kept
    anchorMin_ = anchor;
    Sync();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    Sync();  // a direct move made before this change is kept
    anchorMax_ = anchor;
    Sync();
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    Sync();  // a direct move made before this change is kept
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    Sync();
}

void RectTransform::SetPivot(Vec2 pivot) {
    Sync();  // a direct move made before this change is kept
    pivot_ = pivot;
    Sync();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Sync();  // a direct move made before this change is kept
    anchoredPosition_ = position;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    Sync();  // a direct move made before this change is kept
    sizeDelta_ = sizeDelta;
    Sync();
}

void RectTransform::FillParent() {
    Sync();  // a direct move made before this change is kept
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Sync();
}

// Solves the size formula for sizeDelta against the parent's present size; a stretched element
// still changes size when its parent does later.
void RectTransform::SetSize(Vec2 size) {
    const Rect parent = ParentRect();
    SetSizeDelta(size - Mul(anchorMax_ - anchorMin_, {parent.w, parent.h}));
}

// With a sizeDelta of 100, a centred pivot and an anchored position of 0, the offsets are -50 and
// 50.
Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 offset) {
    // Moving the top-left edges while the bottom-right ones stay: the size and the pivot's place
    // change together.
    const Vec2 change = offset - OffsetMin();
    // Moving the offset from -50 to -30 with a centred pivot is a change of 20: a sizeDelta of 100
    // becomes 80 and the anchored position moves by 10, so the other offset stays at 50. The
    // fields can be used directly here because OffsetMin has just synced.
    sizeDelta_ = sizeDelta_ - change;
    SetAnchoredPosition(anchoredPosition_ + Mul(change, Vec2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - OffsetMax();
    sizeDelta_ = sizeDelta_ + change;
    SetAnchoredPosition(anchoredPosition_ + Mul(change, pivot_));
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
    Sync();
    return lastWritten_;
}

Vec2 RectTransform::WorldPosition() const {
    Sync();
    return GetObject().Position();
}

Vec2 RectTransform::LocalToScreen(Vec2 localPoint) const {
    Sync();
    const Object& object = GetObject();
    // Scale comes before rotation; ScreenToLocal undoes the two in the opposite order.
    return object.Position() + Rotate(Mul(localPoint, object.Scale()), object.Rotation());
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    Sync();
    const Object& object = GetObject();
    const Vec2 scale = object.Scale();
    if (scale.x == 0 || scale.y == 0) return std::nullopt;
    const Vec2 unrotated = Rotate(screenPoint - object.Position(), -object.Rotation());
    return Vec2{unrotated.x / scale.x, unrotated.y / scale.y};
}

WorldCorners RectTransform::GetWorldCorners() const {
    const Rect local = LocalRect();
    // The corners are named by their place in the local rectangle, so after a half turn topLeft
    // lies at the bottom right of the screen.
    return {LocalToScreen({local.x, local.y}), LocalToScreen({local.Right(), local.y}),
            LocalToScreen({local.Right(), local.Bottom()}), LocalToScreen({local.x, local.Bottom()})};
}

Rect RectTransform::WorldRect() const { return GetWorldCorners().Bounds(); }

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec2> local = ScreenToLocal(screenPoint);
    // Testing in local units keeps the hit exact for a turned element, where the bounds would also
    // take in points beside it.
    return local.has_value() && LocalRect().Contains(*local);
}

}  // namespace engine
