#pragma once
// Triangles for the shapes of a draw list, in target pixels. Renderers hand a Mesh to the
// rasteriser in one call; building it is plain arithmetic, so tests can check it without a target.

#include <span>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/system/geometry.h"

namespace engine {

struct MeshVertex {
    Vec2 position;
    Color color;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// A colour that may vary linearly across a rectangle: `from` at its top (or left) edge, `to` at its
// bottom (or right) edge. A solid colour has from == to.
struct ColorRamp {
    Color from;
    Color to;
    GradientDirection direction = GradientDirection::Vertical;
    Rect across;

    static ColorRamp Solid(Color color) { return {color, color, GradientDirection::Vertical, {}}; }
    Color At(Vec2 point) const;
};

// How many straight pieces approximate a quarter circle of `radius` pixels: enough that the
// error stays under about half a pixel, never more than 16.
int QuarterArcSegments(float radius);

// The outline of a rounded rectangle, clockwise on screen from the top-left arc. A radius of 0
// gives the four corners; the radius is clamped to half the shorter side.
std::vector<Vec2> RoundedRectPath(const Rect& rect, float radius, int segmentsPerCorner);

void AppendRoundedRect(Mesh& mesh, const Rect& rect, float radius, const ColorRamp& color);
// A border `thickness` wide inside the rectangle's edge.
void AppendRoundedRectBorder(Mesh& mesh, const Rect& rect, float radius, float thickness, Color color);
void AppendEllipse(Mesh& mesh, Vec2 center, Vec2 radii, Color color);
// A ring `thickness` wide inside the radii.
void AppendEllipseRing(Mesh& mesh, Vec2 center, Vec2 radii, float thickness, Color color);
// Triangulates a simple polygon by ear clipping. False (and nothing appended) when the polygon has
// fewer than three points, no area, or crosses itself so that no ear can be found.
bool AppendPolygon(Mesh& mesh, std::span<const Vec2> points, Color color);
// One quad per segment, `thickness` wide and centred on the segment, each lengthened by half
// the width at both ends so that joins and ends are square.
void AppendPolyline(Mesh& mesh, std::span<const Vec2> points, float thickness, bool closed, Color color);

}  // namespace engine
