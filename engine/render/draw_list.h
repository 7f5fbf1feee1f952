#pragma once
// One frame's drawing, as data. The UI builds a draw list each frame; a renderer (the window or an
// offscreen surface) turns it into pixels, and tests read the list itself. Nothing else draws.
//
// Commands are kept in the order they were added; later commands are drawn above earlier ones.
// Each command remembers the clip rectangle and the alpha in force when it was added, so a
// consumer needs no state of its own. Colours are stored as given; `alpha` multiplies them.
//
//   DrawList list;
//   list.AddRect({0, 0, 540, 960}, theme.colors.background);
//   list.PushClip(panelRect);
//   list.PushAlpha(0.5f);
//   list.AddText({.text = "Hello", .box = panelRect});
//   list.PopAlpha();
//   list.PopClip();

#include <optional>
#include <variant>
#include <vector>

#include "engine/render/color.h"
#include "engine/system/geometry.h"
#include "engine/render/text_run.h"
#include "engine/render/texture_id.h"

namespace engine {

enum class GradientDirection {
    Vertical,    // `from` at the top edge, `to` at the bottom edge
    Horizontal,  // `from` at the left edge, `to` at the right edge
};

// A filled rectangle; `radius` rounds its corners (clamped to half the shorter side).
struct FillRectCommand {
    Rect rect;
    Color color;
    float radius = 0;
};

struct GradientRectCommand {
    Rect rect;
    Color from;
    Color to;
    GradientDirection direction = GradientDirection::Vertical;
    float radius = 0;
};

// A border drawn inside the rectangle's edge.
struct OutlineRectCommand {
    Rect rect;
    Color color;
    float thickness = 1;
    float radius = 0;
};

// A filled ellipse, or its ring when `thickness` is above 0 (drawn inside the radii).
struct EllipseCommand {
    Vec2 center;
    Vec2 radii;
    Color color;
    float thickness = 0;
};

// A filled simple polygon (convex or not, not self-intersecting), points in either winding order.
struct PolygonCommand {
    std::vector<Vec2> points;
    Color color;
};

// Connected line segments of a width with square joins and ends, optionally closed back to the
// first point.
struct PolylineCommand {
    std::vector<Vec2> points;
    Color color;
    float thickness = 1;
    bool closed = false;
};

// A picture stretched into `dest`, multiplied by `tint`, turned about the centre of `dest` by
// `rotationDegrees` (clockwise). `source` picks a part of the picture in its pixels.
struct ImageCommand {
    TextureId texture;
    Rect dest;
    Color tint = colors::White;
    std::optional<Rect> source;
    float rotationDegrees = 0;
};

struct TextCommand {
    TextRun run;
};

using DrawShape = std::variant<FillRectCommand, GradientRectCommand, OutlineRectCommand, EllipseCommand,
                               PolygonCommand, PolylineCommand, ImageCommand, TextCommand>;

struct DrawCommand {
    DrawShape shape;
    std::optional<Rect> clip;  // none: the whole target
    float alpha = 1;           // 0..1, multiplies every colour of the command
};

class DrawList {
public:
    // Drops every command and resets the clip and alpha stacks.
    void Clear();

    void AddRect(const Rect& rect, Color color, float radius = 0);
    void AddGradient(const Rect& rect, Color from, Color to, GradientDirection direction, float radius = 0);
    void AddOutline(const Rect& rect, Color color, float thickness = 1, float radius = 0);
    void AddCircle(Vec2 center, float radius, Color color, float thickness = 0);
    void AddEllipse(Vec2 center, Vec2 radii, Color color, float thickness = 0);
    void AddPolygon(std::vector<Vec2> points, Color color);
    void AddPolyline(std::vector<Vec2> points, Color color, float thickness = 1, bool closed = false);
    void AddImage(TextureId texture, const Rect& dest, Color tint = colors::White,
                  std::optional<Rect> source = std::nullopt, float rotationDegrees = 0);
    void AddText(TextRun run);

    // Narrows the clip to its intersection with `rect` until the matching PopClip.
    void PushClip(const Rect& rect);
    // False (and nothing changes) when no clip was pushed.
    bool PopClip();
    // Multiplies the alpha by `factor` (clamped to 0..1) until the matching PopAlpha.
    void PushAlpha(float factor);
    // False (and nothing changes) when no alpha was pushed.
    bool PopAlpha();

    std::optional<Rect> CurrentClip() const { return clips_.empty() ? std::nullopt : std::optional(clips_.back()); }
    float CurrentAlpha() const { return alphas_.empty() ? 1.0f : alphas_.back(); }

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    bool Empty() const { return commands_.empty(); }

    // The commands of one kind, in drawing order (for tests and debugging views).
    template <class Shape>
    std::vector<const Shape*> All() const {
        std::vector<const Shape*> found;
        for (const auto& command : commands_)
            if (const auto* shape = std::get_if<Shape>(&command.shape)) found.push_back(shape);
        return found;
    }

private:
    void Add(DrawShape shape);

    std::vector<DrawCommand> commands_;
    std::vector<Rect> clips_;
    std::vector<float> alphas_;
};

}  // namespace engine
