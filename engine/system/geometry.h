#pragma once
// Points and axis-aligned rectangles in screen units: x grows to the right, y grows downwards.

#include <algorithm>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr float Right() const { return x + w; }
    constexpr float Bottom() const { return y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool IsEmpty() const { return w <= 0 || h <= 0; }
    // Half-open: the left and top edges belong to the rectangle, the right and bottom do not.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // The overlap of both rectangles; an empty rectangle (w or h 0) when they do not overlap.
    constexpr Rect Intersect(const Rect& o) const {
        const float left = std::max(x, o.x);
        const float top = std::max(y, o.y);
        const float right = std::min(Right(), o.Right());
        const float bottom = std::min(Bottom(), o.Bottom());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    // The smallest rectangle holding both.
    constexpr Rect Union(const Rect& o) const {
        const float left = std::min(x, o.x);
        const float top = std::min(y, o.y);
        return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
    }
    constexpr Rect Inset(float by) const { return {x + by, y + by, w - 2 * by, h - 2 * by}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
