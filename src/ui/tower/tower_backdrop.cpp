#include "ui/tower/tower_backdrop.h"

#include "engine/render/theme.h"
#include "engine/ui/rect_transform.h"

namespace {

// A small linear congruential sequence: the stars land in the same places every run without
// touching the game's random source.
class StarSequence {
public:
    explicit StarSequence(std::uint32_t seed) : state(seed * 2654435761u + 0x5EED5EEDu) {}

    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t state;
};

}  // namespace

void TowerBackdrop::Draw(engine::DrawList& list) const {
    const engine::RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    const engine::Rect area = rect->WorldRect();
    const engine::Palette& palette = engine::CurrentTheme().colors;
    list.AddGradient(area, palette.backgroundTop, palette.backgroundBottom, engine::GradientDirection::Vertical);

    StarSequence sequence(seed);
    const engine::Vec2 planet{area.x + (0.15f + 0.7f * sequence.Next()) * area.w,
                              area.y + (0.1f + 0.25f * sequence.Next()) * area.h};
    const float planetRadius = (0.06f + 0.05f * sequence.Next()) * area.w;
    list.AddCircle(planet, planetRadius * 1.25f, palette.accent.FadedBy(0.08f));
    list.AddCircle(planet, planetRadius, palette.hullShade.FadedBy(0.85f));
    for (int i = 0; i < starCount; ++i) {
        const float x = area.x + sequence.Next() * area.w;
        const float y = area.y + sequence.Next() * area.h;
        const float size = 0.6f + sequence.Next() * 1.4f;
        const float brightness = 0.35f + sequence.Next() * 0.65f;
        list.AddCircle({x, y}, size, palette.star.FadedBy(brightness));
    }
}
