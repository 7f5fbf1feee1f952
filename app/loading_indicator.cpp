/*
 * Adds up the frame time in OnUpdate and derives the whole picture from that sum in Draw. The sum
 * is the only animation state, and the layout is worked out afresh from the rectangle at each
 * draw.
 */
#include "loading_indicator.h"

#include "engine/render/theme.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

void LoadingIndicator::OnUpdate(double deltaSeconds) { elapsed_ += deltaSeconds; }

void LoadingIndicator::Draw(engine::DrawList& list) const {
    const engine::RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    const engine::Rect area = rect->WorldRect();
    const engine::Theme& theme = engine::CurrentTheme();

    // The track takes the upper part of the rectangle, the dots sit below it.
    const float trackHeight = std::min(area.h * 0.4f, 14.0f);
    const engine::Rect track{area.x, area.y, area.w, trackHeight};
    engine::PanelLook trackLook = theme.panel;
    trackLook.radius = trackHeight / 2;
    trackLook.shadow = engine::colors::Transparent;
    engine::DrawPanel(list, track, trackLook);

    // A zero or negative sweep time falls back to one second, as the period is a divisor below.
    const float period = sweepSeconds > 0 ? sweepSeconds : 1.0f;
    const double phase = std::fmod(elapsed_, period) / period;  // 0..1
    // Eased ping-pong: slow at the ends, fast through the middle.
    const float there = static_cast<float>(0.5 - 0.5 * std::cos(phase * 2 * 3.14159265358979));
    const engine::Rect inner = track.Inset(3);
    const float segment = inner.w * 0.3f;
    // The segment travels the width it does not fill. With an inner width of 100 it is 30 wide and
    // its left edge moves from 0 to 70; at phase 0.25 it stands at 35.
    const engine::Rect lit{inner.x + (inner.w - segment) * there, inner.y, segment, inner.h};
    list.AddGradient(lit, theme.colors.accent, theme.colors.positive, engine::GradientDirection::Horizontal,
                     inner.h / 2);

    constexpr int DotCount = 3;
    const float dotRadius = 5;
    const float dotsY = track.Bottom() + (area.Bottom() - track.Bottom()) / 2;
    // Each dot is lit for a third of the period: at 1.6 s, an elapsed 1.2 s gives 2.25, so dot 2,
    // the last.
    const int litDot = static_cast<int>(std::floor(elapsed_ / (period / DotCount))) % DotCount;
    for (int i = 0; i < DotCount; ++i) {
        const float x = area.Center().x + (i - 1) * 22.0f;
        const engine::Color color = i == litDot ? theme.colors.accent : theme.colors.textMuted.FadedBy(0.5f);
        list.AddCircle({x, dotsY}, dotRadius, color);
    }
}
