/*
 * Records drawing calls as commands, each stamped with the clip and alpha in force at that moment.
 * The public Add functions wrap their arguments in a shape and pass through the private Add, which
 * reads the top of both stacks. Each stack entry is already combined with those below it, so the
 * top alone is the full state and a pop restores the previous one.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <utility>

namespace engine {

void DrawList::Clear() {
    commands_.clear();
    // Pushes left without a pop end here and do not carry over into the next frame.
    clips_.clear();
    alphas_.clear();
}

void DrawList::Add(DrawShape shape) {
    commands_.push_back({std::move(shape), CurrentClip(), CurrentAlpha()});
}

void DrawList::AddRect(const Rect& rect, Color color, float radius) { Add(FillRectCommand{rect, color, radius}); }

void DrawList::AddGradient(const Rect& rect, Color from, Color to, GradientDirection direction, float radius) {
    Add(GradientRectCommand{rect, from, to, direction, radius});
}

void DrawList::AddOutline(const Rect& rect, Color color, float thickness, float radius) {
    Add(OutlineRectCommand{rect, color, thickness, radius});
}

void DrawList::AddCircle(Vec2 center, float radius, Color color, float thickness) {
    Add(EllipseCommand{center, {radius, radius}, color, thickness});
}

void DrawList::AddEllipse(Vec2 center, Vec2 radii, Color color, float thickness) {
    Add(EllipseCommand{center, radii, color, thickness});
}

void DrawList::AddPolygon(std::vector<Vec2> points, Color color) { Add(PolygonCommand{std::move(points), color}); }

void DrawList::AddPolyline(std::vector<Vec2> points, Color color, float thickness, bool closed) {
    Add(PolylineCommand{std::move(points), color, thickness, closed});
}

void DrawList::AddImage(TextureId texture, const Rect& dest, Color tint, std::optional<Rect> source,
                        float rotationDegrees) {
    Add(ImageCommand{texture, dest, tint, source, rotationDegrees});
}

void DrawList::AddText(TextRun run) { Add(TextCommand{std::move(run)}); }

void DrawList::PushClip(const Rect& rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

bool DrawList::PopClip() {
    if (clips_.empty()) return false;
    clips_.pop_back();
    return true;
}

// Nested factors multiply: 0.5 pushed inside 0.5 stores 0.25, and the pop brings back 0.5.
void DrawList::PushAlpha(float factor) { alphas_.push_back(CurrentAlpha() * std::clamp(factor, 0.0f, 1.0f)); }

bool DrawList::PopAlpha() {
    if (alphas_.empty()) return false;
    alphas_.pop_back();
    return true;
}

}  // namespace engine
