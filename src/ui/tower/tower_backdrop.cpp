/*
 * Draws a tower's sky in two graphics: the gradient with its stars, and the planet. Nothing is
 * stored between draws; each Draw starts a new StarSequence from its seed and works the picture
 * out again. Both take the planet's three numbers first, so equal seeds keep planet and stars on
 * one sequence, and a change in how many numbers PlacePlanet takes moves the stars.
 */
#include "ui/tower/tower_backdrop.h"

#include "engine/render/theme.h"
#include "engine/ui/rect_transform.h"

namespace {

// A small linear congruential sequence: the stars land in the same places every run without
// touching the game's random source.
class StarSequence {
public:
    explicit StarSequence(std::uint32_t seed) : state(seed * 2654435761u + 0x5EED5EEDu) {}

    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result starts at 0
    // and never reaches 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t state;
};

struct Planet {
    engine::Vec2 centre;
    float radius;
};

// The sequence's first three numbers place the planet; the stars take the numbers after them.
Planet PlacePlanet(StarSequence& sequence, const engine::Rect& area) {
    // Braces evaluate left to right, so x takes the first number and y the second.
    const engine::Vec2 centre{area.x + (0.15f + 0.7f * sequence.Next()) * area.w,
                              area.y + (0.1f + 0.25f * sequence.Next()) * area.h};
    return {centre, (0.06f + 0.05f * sequence.Next()) * area.w};
}

}  // namespace

void TowerBackdrop::Draw(engine::DrawList& list) const {
    const engine::RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    const engine::Rect area = rect->WorldRect();
    const engine::Palette& palette = engine::CurrentTheme().colors;
    list.AddGradient(area, palette.backgroundTop, palette.backgroundBottom, engine::GradientDirection::Vertical);

    StarSequence sequence(seed);
    // The result is dropped: the call only moves the sequence on by three numbers.
    PlacePlanet(sequence, area);
    for (int i = 0; i < starCount; ++i) {
        const float x = area.x + sequence.Next() * area.w;
        const float y = area.y + sequence.Next() * area.h;
        const float size = 0.6f + sequence.Next() * 1.4f;
        const float brightness = 0.35f + sequence.Next() * 0.65f;
        list.AddCircle({x, y}, size, palette.star.FadedBy(brightness));
    }
}

void TowerBackdropPlanet::Draw(engine::DrawList& list) const {
    const engine::RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    const engine::Palette& palette = engine::CurrentTheme().colors;
    StarSequence sequence(seed);
    const Planet planet = PlacePlanet(sequence, rect->WorldRect());
    list.AddCircle(planet.centre, planet.radius * 1.25f, palette.accent.FadedBy(0.08f));
    list.AddCircle(planet.centre, planet.radius, palette.hullShade.FadedBy(0.85f));
}
