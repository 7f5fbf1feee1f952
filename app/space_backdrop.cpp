/*
 * Paints the theme's gradient over the element's world rectangle, then scatters small stars across
 * it. Each call starts a new sequence, so the field holds still from frame to frame.
 */
#include "space_backdrop.h"

#include "engine/render/theme.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>

namespace {

// A small linear congruential sequence: stars land in the same places every run without
// touching the game's random source.
class StarSequence {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result starts at 0 and stays below 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t state_ = 0x5EED5EEDu;
};

}  // namespace

void SpaceBackdrop::Draw(engine::DrawList& list) const {
    const engine::RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    const engine::Rect area = rect->WorldRect();
    const engine::Palette& palette = engine::CurrentTheme().colors;
    list.AddGradient(area, palette.backgroundTop, palette.backgroundBottom, engine::GradientDirection::Vertical);

    StarSequence sequence;
    // Each star takes four values in a fixed order; one more or one fewer would move the stars
    // after it.
    for (int i = 0; i < starCount; ++i) {
        const float x = area.x + sequence.Next() * area.w;
        const float y = area.y + sequence.Next() * area.h;
        const float size = 0.6f + sequence.Next() * 1.4f;
        const float brightness = 0.35f + sequence.Next() * 0.65f;
        list.AddCircle({x, y}, size, palette.star.FadedBy(brightness));
    }
}
