/*
 * Builds the symbol sprites once, on the first lookup, and serves them by name from a static map.
 * Shapes pairs each name with a theme colour and a function that fills a square box;
 * MakeSymbolSprite wraps that function in a tile drawing, and MakeAll runs it twice per shape, for
 * the normal and the pressed look. Shapes are laid out in shares of their box, so they follow the
 * size they are drawn at. The sprites keep the tile, edge and shape colours the theme had when
 * they were built.
 */
#include "minigame/symbol_sprites.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

constexpr Vec2 TileSize{96, 96};

// Draws a shape filling the square `box` in `color`.
using ShapeFill = std::function<void(DrawList& list, const Rect& box, Color color)>;

Vec2 Center(const Rect& box) { return {box.x + box.w / 2, box.y + box.h / 2}; }

// Corners start at `startDegrees` and go round in equal steps; as y grows downward, -90 is the top
// and 0 the right. `radiusShare` is a share of the box's full width and height, so 0.5 touches its
// edges and the triangle's 0.55 reaches 5% of the height above it.
std::vector<Vec2> RegularPolygon(const Rect& box, int corners, float startDegrees, float radiusShare = 0.5f) {
    std::vector<Vec2> points;
    const Vec2 center = Center(box);
    for (int i = 0; i < corners; ++i) {
        const float degrees = startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners);
        const float angle = degrees * std::numbers::pi_v<float> / 180;
        points.push_back({center.x + std::cos(angle) * box.w * radiusShare, center.y + std::sin(angle) * box.h * radiusShare});
    }
    return points;
}

// Alternates outer and inner corners to walk the outline in order. Outer corners are 360 / 5 = 72
// degrees apart, so the inner ring starts half a step on, at -90 + 36 = -54. Both rings need the
// same corner count, as one index reads both.
std::vector<Vec2> Star(const Rect& box) {
    const std::vector<Vec2> outer = RegularPolygon(box, 5, -90);
    const std::vector<Vec2> inner = RegularPolygon(box, 5, -54, 0.21f);
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < outer.size(); ++i) {
        points.push_back(outer[i]);
        points.push_back(inner[i]);
    }
    return points;
}

// Points given in shares of the box, (0, 0) its top left and (1, 1) its bottom right.
std::vector<Vec2> InBox(const Rect& box, std::initializer_list<Vec2> shares) {
    std::vector<Vec2> points;
    for (const Vec2 share : shares) points.push_back({box.x + box.w * share.x, box.y + box.h * share.y});
    return points;
}

struct SymbolShape {
    const char* name;
    Color color;
    ShapeFill fill;
};

std::vector<SymbolShape> Shapes() {
    const engine::Palette& c = engine::CurrentTheme().colors;
    return {
        {"ring", c.accent, [](DrawList& l, const Rect& b, Color k) { l.AddCircle(Center(b), b.w * 0.4f, k, b.w * 0.16f); }},
        {"cross", c.negative,
         [](DrawList& l, const Rect& b, Color k) {
             l.AddPolyline(InBox(b, {{0.1f, 0.1f}, {0.9f, 0.9f}}), k, b.w * 0.2f);
             l.AddPolyline(InBox(b, {{0.9f, 0.1f}, {0.1f, 0.9f}}), k, b.w * 0.2f);
         }},
        {"triangle", c.positive, [](DrawList& l, const Rect& b, Color k) { l.AddPolygon(RegularPolygon(b, 3, -90, 0.55f), k); }},
        {"square", c.credits, [](DrawList& l, const Rect& b, Color k) { l.AddRect(Rect{b.x + b.w * 0.1f, b.y + b.h * 0.1f, b.w * 0.8f, b.h * 0.8f}, k); }},
        {"diamond", c.premium, [](DrawList& l, const Rect& b, Color k) { l.AddPolygon(RegularPolygon(b, 4, -90), k); }},
        {"star", c.window, [](DrawList& l, const Rect& b, Color k) { l.AddPolygon(Star(b), k); }},
        {"hexagon", c.microchips, [](DrawList& l, const Rect& b, Color k) { l.AddPolygon(RegularPolygon(b, 6, 0), k); }},
        {"bolt", c.energy,
         [](DrawList& l, const Rect& b, Color k) {
             // The two triangles overlap in height between 0.45 and 0.55 but leave a slanted gap
             // there, which the bar from x 0.3 to 0.7 closes.
             l.AddPolygon(InBox(b, {{0.6f, 0.0f}, {0.15f, 0.55f}, {0.45f, 0.55f}}), k);
             l.AddPolygon(InBox(b, {{0.55f, 0.45f}, {0.85f, 0.45f}, {0.4f, 1.0f}}), k);
             l.AddRect(Rect{b.x + b.w * 0.3f, b.y + b.h * 0.45f, b.w * 0.4f, b.h * 0.1f}, k);
         }},
        {"moon", c.hull,
         [](DrawList& l, const Rect& b, Color k) {
             l.AddCircle(Center(b), b.w * 0.45f, k);
             l.AddCircle({b.x + b.w * 0.7f, b.y + b.h * 0.38f}, b.w * 0.36f, engine::CurrentTheme().colors.backgroundBottom);
         }},
        {"chevron", c.text,
         [](DrawList& l, const Rect& b, Color k) {
             l.AddPolyline(InBox(b, {{0.1f, 0.75f}, {0.5f, 0.3f}, {0.9f, 0.75f}}), k, b.w * 0.2f);
         }},
    };
}

// A tile with the shape on it. Pressed, the tile darkens and the shape sinks a little.
engine::SpriteRef MakeSymbolSprite(const std::string& name, const SymbolShape& shape, bool pressed) {
    const engine::Palette& c = engine::CurrentTheme().colors;
    const Color tile = pressed ? c.backgroundTop : c.backgroundBottom;
    const Color edge = pressed ? c.accent : c.hullShade;
    const Color color = pressed ? shape.color.WithAlpha(190) : shape.color;
    // Copied so that the drawing function holds no reference to `shape`, whose list ends with
    // MakeAll.
    const ShapeFill fill = shape.fill;
    return engine::Sprite::FromShape(name, TileSize, [tile, edge, color, fill, pressed](DrawList& list, const Rect& r, Color tint) {
        const float radius = r.w * 0.16f;
        list.AddRect(r, engine::Tinted(tile, tint), radius);
        list.AddOutline(r, engine::Tinted(edge, tint), pressed ? 4 : 3, radius);
        // On a 96-wide tile the normal inset is 21.12 and leaves a box 53.76 wide; pressed it is
        // 24.96 and leaves 46.08, moved down by 2.88.
        const float inset = r.w * (pressed ? 0.26f : 0.22f);
        const float sink = pressed ? r.h * 0.03f : 0;
        fill(list, Rect{r.x + inset, r.y + inset + sink, r.w - 2 * inset, r.h - 2 * inset}, engine::Tinted(color, tint));
    });
}

std::map<std::string, engine::SpriteRef, std::less<>> MakeAll() {
    std::map<std::string, engine::SpriteRef, std::less<>> sprites;
    for (const SymbolShape& shape : Shapes()) {
        const std::string normal = std::string("symbol.") + shape.name;
        sprites.emplace(normal, MakeSymbolSprite(normal, shape, false));
        sprites.emplace(normal + ".pressed", MakeSymbolSprite(normal + ".pressed", shape, true));
    }
    return sprites;
}

}  // namespace

engine::SpriteRef SymbolSprite(std::string_view name) {
    // std::less<> lets find take the string_view without making a string first.
    static const std::map<std::string, engine::SpriteRef, std::less<>> sprites = MakeAll();
    const auto found = sprites.find(name);
    return found != sprites.end() ? found->second : nullptr;
}
