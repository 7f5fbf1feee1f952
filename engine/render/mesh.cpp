/*
 * Turns shapes into triangles appended to a caller's Mesh, which may already hold other shapes, so
 * indices are offset by the vertices present. Filled convex shapes become a fan around their
 * centre, borders and rings a band between two matching outlines, arbitrary simple polygons go
 * through ear clipping, and lines become one quad per segment. Curves are first cut into straight
 * pieces, their number chosen from the radius by QuarterArcSegments.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Twice the signed area of triangle o, a, b. With y down it is positive for a clockwise turn on
// screen: (0,0), (1,0), (1,1) gives 1. Zero means the three points lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, with the same sign rule as Cross: the square (0,0), (2,0), (2,2), (0,2) gives +4,
// and the reverse order gives -4.
float SignedArea(std::span<const Vec2> points) {
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Inside or on the edge of triangle abc of either winding.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Cross(a, b, p);
    const float d2 = Cross(b, c, p);
    const float d3 = Cross(c, a, p);
    // A point is outside only when it lies left of one edge and right of another. Zeros count for
    // neither side, which is what lets points on an edge pass.
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

int AddVertex(Mesh& mesh, Vec2 position, Color color) {
    mesh.vertices.push_back({position, color});
    return static_cast<int>(mesh.vertices.size()) - 1;
}

void AddTriangle(Mesh& mesh, int a, int b, int c) {
    mesh.indices.push_back(a);
    mesh.indices.push_back(b);
    mesh.indices.push_back(c);
}

// Fills a convex outline as a fan around its centroid.
void AppendFan(Mesh& mesh, const std::vector<Vec2>& outline, const ColorRamp& color) {
    if (outline.size() < 3) return;
    // The average of the points lies inside a convex outline, so no fan triangle folds over. Four
    // points give five vertices and four triangles; the modulo below closes the last one back to
    // the first point.
    Vec2 center;
    for (const Vec2 p : outline) center = center + p;
    center = center * (1.0f / static_cast<float>(outline.size()));
    const int hub = AddVertex(mesh, center, color.At(center));
    const int first = static_cast<int>(mesh.vertices.size());
    for (const Vec2 p : outline) AddVertex(mesh, p, color.At(p));
    const int count = static_cast<int>(outline.size());
    for (int i = 0; i < count; ++i) AddTriangle(mesh, hub, first + i, first + (i + 1) % count);
}

// Joins two closed outlines of the same length point by point.
void AppendBand(Mesh& mesh, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color) {
    // Both outlines must have the same length and start at matching points, because inner indices
    // are computed from the outer count. Each pair of neighbouring points yields two triangles, so
    // 12 points give 24.
    const int count = static_cast<int>(outer.size());
    const int outerStart = static_cast<int>(mesh.vertices.size());
    for (const Vec2 p : outer) AddVertex(mesh, p, color);
    const int innerStart = static_cast<int>(mesh.vertices.size());
    for (const Vec2 p : inner) AddVertex(mesh, p, color);
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        AddTriangle(mesh, outerStart + i, outerStart + next, innerStart + i);
        AddTriangle(mesh, innerStart + i, outerStart + next, innerStart + next);
    }
}

// Runs clockwise on screen from the rightmost point and does not repeat it at the end; the fan and
// band close the loop themselves.
std::vector<Vec2> EllipsePath(Vec2 center, Vec2 radii, int segments) {
    std::vector<Vec2> path;
    path.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        path.push_back({center.x + radii.x * std::cos(angle), center.y + radii.y * std::sin(angle)});
    }
    return path;
}

// The larger radius sets the count, so the flatter direction gets at least as many pieces as it
// needs. The result lies between 4 and 64.
int EllipseSegments(Vec2 radii) { return 4 * QuarterArcSegments(std::max(radii.x, radii.y)); }

}  // namespace

Color ColorRamp::At(Vec2 point) const {
    if (from == to) return from;
    const bool vertical = direction == GradientDirection::Vertical;
    const float start = vertical ? across.y : across.x;
    const float length = vertical ? across.h : across.w;
    // Avoids dividing by zero for a ramp without extent. Otherwise a vertical ramp from y = 100
    // with height 50 gives t = 0.5 at y = 125; points outside the rectangle give t below 0 or
    // above 1.
    if (length <= 0) return from;
    const float t = ((vertical ? point.y : point.x) - start) / length;
    return Color::Lerp(from, to, t);
}

int QuarterArcSegments(float radius) {
    // Tiny radii stop here, which also keeps a zero radius out of the division below.
    if (radius <= 0.5f) return 1;
    // A chord of angle a misses the arc by r(1 - cos(a/2)); keep that near half a pixel.
    const float step = 2 * std::acos(std::max(0.0f, 1 - 0.5f / radius));
    // Radius 8 gives a step of about 0.71 radians and so ceil(2.21) = 3 pieces. From a radius of
    // roughly 415 the cap of 16 takes over and the error grows with the radius.
    const int segments = static_cast<int>(std::ceil((Pi / 2) / step));
    return std::clamp(segments, 1, 16);
}

std::vector<Vec2> RoundedRectPath(const Rect& rect, float radius, int segmentsPerCorner) {
    // The sides must not be negative, since std::clamp requires its upper bound not to be below
    // the lower one.
    const float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    // A square outline has four points whatever `segmentsPerCorner` says, and
    // AppendRoundedRectBorder has to allow for that.
    if (r <= 0) return {{rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}};
    const int segments = std::max(1, segmentsPerCorner);
    const Vec2 centers[4] = {{rect.x + r, rect.y + r},
                             {rect.Right() - r, rect.y + r},
                             {rect.Right() - r, rect.Bottom() - r},
                             {rect.x + r, rect.Bottom() - r}};
    std::vector<Vec2> path;
    path.reserve(4 * (segments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // On screen (y down) the corners run left→up, up→right, right→down, down→left.
        const float startAngle = Pi + corner * (Pi / 2);
        // Both ends of the arc are included, so each corner adds segments + 1 points and the
        // straight sides arise between one corner's last point and the next one's first.
        for (int i = 0; i <= segments; ++i) {
            const float angle = startAngle + (Pi / 2) * static_cast<float>(i) / static_cast<float>(segments);
            path.push_back({centers[corner].x + r * std::cos(angle), centers[corner].y + r * std::sin(angle)});
        }
    }
    return path;
}

void AppendRoundedRect(Mesh& mesh, const Rect& rect, float radius, const ColorRamp& color) {
    if (rect.IsEmpty()) return;
    AppendFan(mesh, RoundedRectPath(rect, radius, QuarterArcSegments(radius)), color);
}

void AppendRoundedRectBorder(Mesh& mesh, const Rect& rect, float radius, float thickness, Color color) {
    if (rect.IsEmpty() || thickness <= 0) return;
    // At half the shorter side the border already fills the rectangle; a larger inset would turn
    // the inner outline inside out. For 40 x 20 a thickness of 15 becomes 10.
    const float t = std::min(thickness, std::min(rect.w, rect.h) / 2);
    const float outerRadius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    // Both outlines need the same number of points, so both use the outer corner's segments (and
    // a square corner still gets them, all on the corner point, when only the inner one is square).
    const int segments = QuarterArcSegments(outerRadius);
    auto outer = RoundedRectPath(rect, outerRadius, segments);
    const Rect innerRect = rect.Inset(t);
    // Shrinking the radius by the thickness keeps both arcs on the same centre, so the border is
    // equally wide around the corner.
    const float innerRadius = std::max(0.0f, outerRadius - t);
    std::vector<Vec2> inner;
    if (outerRadius <= 0) {
        inner = RoundedRectPath(innerRect, 0, segments);
    } else if (innerRadius <= 0) {
        // With radius 4 and thickness 6 the outer outline has 2 pieces per corner, 12 points in
        // all, while a square inner path would have 4. Repeating each inner corner 3 times
        // restores the match; the corner order is that of RoundedRectPath.
        const Vec2 corners[4] = {{innerRect.x, innerRect.y},
                                 {innerRect.Right(), innerRect.y},
                                 {innerRect.Right(), innerRect.Bottom()},
                                 {innerRect.x, innerRect.Bottom()}};
        for (const Vec2 corner : corners) inner.insert(inner.end(), segments + 1, corner);
    } else {
        inner = RoundedRectPath(innerRect, innerRadius, segments);
    }
    AppendBand(mesh, outer, inner, color);
}

void AppendEllipse(Mesh& mesh, Vec2 center, Vec2 radii, Color color) {
    if (radii.x <= 0 || radii.y <= 0) return;
    AppendFan(mesh, EllipsePath(center, radii, EllipseSegments(radii)), ColorRamp::Solid(color));
}

void AppendEllipseRing(Mesh& mesh, Vec2 center, Vec2 radii, float thickness, Color color) {
    if (radii.x <= 0 || radii.y <= 0 || thickness <= 0) return;
    // The inner radii would reach zero or turn negative here, so the ring is drawn as a full
    // ellipse.
    if (thickness >= std::min(radii.x, radii.y)) {
        AppendEllipse(mesh, center, radii, color);
        return;
    }
    // Taken from the outer radii and used for both outlines, as AppendBand needs equal counts.
    const int segments = EllipseSegments(radii);
    AppendBand(mesh, EllipsePath(center, radii, segments),
               EllipsePath(center, {radii.x - thickness, radii.y - thickness}, segments), color);
}

bool AppendPolygon(Mesh& mesh, std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return false;
    const float area = SignedArea(points);
    // Also guards the orientation below, which has no meaning without an area. A crossing outline
    // whose two halves cancel out ends here too.
    if (std::abs(area) < 1e-6f) return false;
    // Ear clipping expects one winding; a positive signed area here means clockwise on screen.
    const float orientation = area > 0 ? 1.0f : -1.0f;

    // Indices of the corners not yet clipped, in outline order. Clipping removes entries here and
    // leaves `points` untouched.
    std::vector<int> remaining(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) remaining[i] = static_cast<int>(i);
    std::vector<int> triangles;
    triangles.reserve(3 * (points.size() - 2));

    // Each round cuts one ear and leaves one corner fewer. A pentagon takes two rounds, and its
    // last three corners form the third triangle.
    while (remaining.size() > 3) {
        bool clipped = false;
        const std::size_t n = remaining.size();
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const int prev = remaining[(i + n - 1) % n];
            const int cur = remaining[i];
            const int next = remaining[(i + 1) % n];
            const Vec2 a = points[prev], b = points[cur], c = points[next];
            if (Cross(a, b, c) * orientation <= 0) continue;  // reflex or flat corner: not an ear
            bool blocked = false;
            for (const int other : remaining) {
                if (other == prev || other == cur || other == next) continue;
                // A corner merely touching the candidate's edge blocks it as well, because
                // InTriangle includes the border.
                if (InTriangle(points[other], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.insert(triangles.end(), {prev, cur, next});
            // `n` and `i` no longer fit the shortened list after this, so `clipped` has to end the
            // scan at once.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // Triangles are collected apart from the mesh, so giving up here leaves the mesh as it
        // was.
        if (!clipped) return false;
    }
    triangles.insert(triangles.end(), remaining.begin(), remaining.end());

    // Read before the vertices are added, so that polygon index 0 maps to the first new vertex.
    const int base = static_cast<int>(mesh.vertices.size());
    for (const Vec2 p : points) AddVertex(mesh, p, color);
    for (const int index : triangles) mesh.indices.push_back(base + index);
    return true;
}

void AppendPolyline(Mesh& mesh, std::span<const Vec2> points, float thickness, bool closed, Color color) {
    if (points.size() < 2 || thickness <= 0) return;
    const float half = thickness / 2;
    // A closed line has one more segment, from the last point back to the first: four points give
    // 4 segments instead of 3.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Repeated points have no direction, and dividing by their zero length would put invalid
        // coordinates into the mesh.
        if (length <= 0) continue;
        // Extending each segment by half the width along itself squares off the joins.
        const Vec2 along{dx / length * half, dy / length * half};
        // `along` turned by a quarter. For (0,0) to (10,0) at thickness 4, `along` is (2,0) and
        // `across` is (0,2), so the quad covers x from -2 to 12 and y from -2 to 2.
        const Vec2 across{-along.y, along.x};
        const Vec2 start = a - along, end = b + along;
        const int v0 = AddVertex(mesh, start + across, color);
        const int v1 = AddVertex(mesh, end + across, color);
        const int v2 = AddVertex(mesh, end - across, color);
        const int v3 = AddVertex(mesh, start - across, color);
        AddTriangle(mesh, v0, v1, v2);
        AddTriangle(mesh, v0, v2, v3);
    }
}

}  // namespace engine
