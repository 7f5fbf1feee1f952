/*
 * Checks the triangles, outlines and colour ramps that shapes are built from. Filled shapes and
 * borders are judged by their summed triangle area against the area known from geometry: a gap
 * makes the sum too small, an overlap or spill too large. The tests therefore do not depend on
 * which triangulation is chosen.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Sums half the absolute cross product of each index triple. Taking the absolute value makes
// winding irrelevant and lets overlapping triangles add up instead of cancelling out. The index
// count must be a multiple of 3.
float TriangleArea(const Mesh& mesh) {
    float area = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.vertices[mesh.indices[i]].position;
        const Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

TEST(MeshTest, ConcavePolygonIsCoveredExactlyInEitherWinding) {
    // An L shape: 3x3 square less its 2x2 top-right corner, area 5.
    std::vector<Vec2> shape{{0, 0}, {1, 0}, {1, 2}, {3, 2}, {3, 3}, {0, 3}};
    for (int pass = 0; pass < 2; ++pass) {
        Mesh mesh;
        ASSERT_TRUE(AppendPolygon(mesh, shape, colors::White));
        // A simple polygon with n corners splits into n - 2 triangles, here 4.
        EXPECT_EQ(mesh.TriangleCount(), shape.size() - 2);
        // Triangles outside the shape (across the notch) would add area.
        EXPECT_NEAR(TriangleArea(mesh), 5.0f, 1e-4f);
        std::reverse(shape.begin(), shape.end());
    }
}

TEST(MeshTest, PolygonWithoutAreaIsRefusedAndLeavesTheMeshAlone) {
    Mesh mesh;
    const std::vector<Vec2> line{{0, 0}, {1, 1}, {2, 2}};
    const std::vector<Vec2> pair{{0, 0}, {1, 1}};
    EXPECT_FALSE(AppendPolygon(mesh, line, colors::White));
    EXPECT_FALSE(AppendPolygon(mesh, pair, colors::White));
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.indices.empty());
}

TEST(MeshTest, RoundedRectAreaMatchesTheShape) {
    const Rect rect{10, 20, 100, 40};
    const float radius = 10;
    Mesh mesh;
    AppendRoundedRect(mesh, rect, radius, ColorRamp::Solid(colors::White));
    // Each corner loses a square of side r less a quarter circle, together (4 - pi) * r * r: 4000
    // - 85.8 = 3914.2. The tolerance below allows for arcs made of straight pieces.
    const float expected = rect.w * rect.h - (4 - std::numbers::pi_v<float>) * radius * radius;
    EXPECT_NEAR(TriangleArea(mesh), expected, expected * 0.005f);
    for (const auto& v : mesh.vertices) EXPECT_TRUE(v.position.x >= rect.x - 1e-3f && v.position.x <= rect.Right() + 1e-3f);
}

TEST(MeshTest, RadiusIsClampedToHalfTheShorterSide) {
    // The radius of 50 is cut to 5, half the height, so the path starts at (0, 5).
    const auto path = RoundedRectPath({0, 0, 40, 10}, 50, 4);
    for (const Vec2 p : path) {
        EXPECT_GE(p.y, -1e-4f);
        EXPECT_LE(p.y, 10 + 1e-4f);
    }
    EXPECT_NEAR(path.front().x, 0, 1e-4f);  // the left arc reaches the left edge at mid height
    EXPECT_NEAR(path.front().y, 5, 1e-4f);
}

TEST(MeshTest, BorderCoversTheFrameAndNotTheInside) {
    Mesh mesh;
    AppendRoundedRectBorder(mesh, {0, 0, 20, 10}, 0, 2, colors::White);
    // A frame 2 wide leaves 16 by 6 inside: 200 - 96 = 104.
    EXPECT_NEAR(TriangleArea(mesh), 20 * 10 - 16 * 6, 1e-3f);
    Mesh rounded;
    AppendRoundedRectBorder(rounded, {0, 0, 20, 10}, 4, 2, colors::White);
    EXPECT_EQ(rounded.indices.size() % 3, 0u);
    EXPECT_LT(TriangleArea(rounded), 20 * 10 - 16 * 6);
}

TEST(MeshTest, VerticalRampRunsFromTopToBottom) {
    const ColorRamp ramp{colors::Black, colors::White, GradientDirection::Vertical, {0, 100, 10, 200}};
    EXPECT_EQ(ramp.At({5, 100}), colors::Black);
    EXPECT_EQ(ramp.At({5, 300}), colors::White);
    // The ramp spans y 100 to 300, so 200 is the midpoint: 127.5, rounded up.
    EXPECT_EQ(ramp.At({5, 200}).r, 128);
    EXPECT_EQ(ramp.At({5, 900}), colors::White);  // beyond the edge stays at the end colour
}

}  // namespace
}  // namespace engine
